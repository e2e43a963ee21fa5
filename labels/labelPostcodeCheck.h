#pragma once
// The labels of a print run that would go out without a postcode: rows of the pages to print
// that have an address (a label is printed) but an empty or blank postcode.

#include "labels/labelPageRange.h"
#include "labels/labelPageRows.h"

namespace mailora::labels {

struct MissingPostcodes {
    int count = 0;
    int firstRow = 0;  // the worksheet row of the first of them; 0 when there is none
};

// Looks at the rows of the pages of the range, up to lastRow (the list's last data row).
MissingPostcodes labelsWithoutPostcode(const LabelRowReader& rows, const LabelPageRange& range,
                                       int labelsPerPage, int lastRow);

}  // namespace mailora::labels
