/*
 * Walks the worksheet rows behind the pages to be printed and counts the addressed labels whose
 * postcode is blank.
 */
#include "labels/labelPostcodeCheck.h"

#include <algorithm>

namespace mailora::labels {

MissingPostcodes labelsWithoutPostcode(const LabelRowReader& rows, const LabelPageRange& range,
                                       int labelsPerPage, int lastRow) {
    MissingPostcodes missing;
    if (range.empty() || labelsPerPage <= 0) return missing;
    // The last row is the one before the next page starts, capped at the data: with 14 labels a
    // page, page 1 covers rows 2 to 15, or 2 to 9 when lastRow is 9.
    const long long first = firstRowOfPage(range.first, labelsPerPage);
    const long long last =
        std::min<long long>(lastRow, firstRowOfPage(range.last + 1, labelsPerPage) - 1);
    for (long long row = first; row <= last; ++row) {
        const LabelTexts texts = rows(static_cast<int>(row));
        if (texts[LabelField::Addr1].isEmpty()) continue;  // the engine prints no label
        if (!texts[LabelField::Zipcode].trimmed().isEmpty()) continue;
        if (missing.count++ == 0) missing.firstRow = static_cast<int>(row);
    }
    return missing;
}

}  // namespace mailora::labels
