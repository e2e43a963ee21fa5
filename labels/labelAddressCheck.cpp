#include "labels/labelAddressCheck.h"

#include <algorithm>

#include "labels/wrapAddress.h"

namespace mailora::labels {

CutAddresses labelsWithCutAddress(const LabelRowReader& rows, const LabelPageRange& range,
                                  int labelsPerPage, int lastRow, const FieldLayout& address,
                                  double lineGap, PrintSurface& measuring) {
    CutAddresses cut;
    if (range.empty() || labelsPerPage <= 0) return cut;
    measuring.setFontBold(address.bold);
    measuring.setFontName(address.fontName);
    const float floor = std::min(address.fontSize, smallestAddressSize);
    const long long first = firstRowOfPage(range.first, labelsPerPage);
    const long long last =
        std::min<long long>(lastRow, firstRowOfPage(range.last + 1, labelsPerPage) - 1);
    for (long long row = first; row <= last; ++row) {
        const QString text = rows(static_cast<int>(row))[LabelField::Addr1];
        if (text.isEmpty()) continue;  // the engine prints no label
        const float size = fittingAddressSize(measuring, text, address, lineGap);
        if (size > floor || addressFitsAt(measuring, text, address, size, lineGap)) continue;
        if (cut.count++ == 0) cut.firstRow = static_cast<int>(row);
    }
    return cut;
}

}  // namespace mailora::labels
