/*
 * Joins fields with ^ into search needles; an empty first or last field leaves a bare separator at
 * that end.
 */
#include "engine/bookFields.h"

namespace mailora {

Text fieldNeedle(TextView field) {
    return recordFields({{}, field, {}});
}

Text fieldStartNeedle(TextView start) {
    return recordFields({{}, start});
}

Text fieldEndNeedle(TextView end) {
    return recordFields({end, {}});
}

Text recordFields(std::initializer_list<TextView> fields) {
    Text joined;
    bool first = true;
    for (TextView field : fields) {
        // Testing joined.empty() instead would lose the leading ^ of {{}, start}.
        if (!first) joined += bookFieldSeparator;
        joined += field;
        first = false;
    }
    return joined;
}

}  // namespace mailora
