#pragma once
// The labels of a print run whose address would be cut: rows of the pages to print whose first
// address line does not fit its box even at the smallest size it may be printed in.

#include "labels/fieldLayout.h"
#include "labels/labelPageRange.h"
#include "labels/labelPageRows.h"
#include "labels/printSurface.h"

namespace mailora::labels {

struct CutAddresses {
    int count = 0;
    int firstRow = 0;  // the row of the first of them; 0 when there is none
};

// Looks at the rows of the pages of the range, up to lastRow (the list's last data row), and
// measures each address on the surface in the address field's face, as the engine fits it.
CutAddresses labelsWithCutAddress(const LabelRowReader& rows, const LabelPageRange& range,
                                  int labelsPerPage, int lastRow, const FieldLayout& address,
                                  double lineGap, PrintSurface& measuring);

}  // namespace mailora::labels
