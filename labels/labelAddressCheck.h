#pragma once
// The labels of a print run whose address would be cut: rows of the pages to print whose address
// or its detail does not fit its box even at the smallest size it may be printed in.

#include "labels/fieldLayout.h"
#include "labels/labelPageRange.h"
#include "labels/labelPageRows.h"
#include "labels/printSurface.h"

namespace mailora::labels {

struct CutAddresses {
    int count = 0;
    int firstRow = 0;  // the row of the first of them; 0 when there is none
};

// Whether the label's address or its detail loses lines, measured on the surface in each field's
// face as the engine fits them. A label without an address is not printed and loses none.
bool labelAddressCut(const LabelTexts& texts, const FieldLayout& address, const FieldLayout& detail,
                     double lineGap, PrintSurface& measuring);

// Looks at the rows of the pages of the range, up to lastRow (the list's last data row), and
// counts those whose label's address is cut.
CutAddresses labelsWithCutAddress(const LabelRowReader& rows, const LabelPageRange& range,
                                  int labelsPerPage, int lastRow, const FieldLayout& address,
                                  const FieldLayout& detail, double lineGap,
                                  PrintSurface& measuring);

}  // namespace mailora::labels
