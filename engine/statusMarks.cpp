#include "engine/statusMarks.h"

namespace mailora {

const StatusMarkRow* markOfColour(int colorIndex) {
    for (const StatusMarkRow& row : statusMarks)
        if (row.colorIndex == colorIndex) return &row;
    return nullptr;
}

Text statusText(int colorIndex) {
    const StatusMarkRow* row = markOfColour(colorIndex);
    return row ? Text(row->status) : Text();
}

Text statusLegend(TextView lineEnd) {
    Text out;
    for (const StatusMarkRow& row : statusMarks) {
        if (row.meaning.empty()) continue;
        if (!out.empty()) out += lineEnd;
        out += Text(row.status) + u" : " + Text(row.meaning);
    }
    return out;
}

}  // namespace mailora
