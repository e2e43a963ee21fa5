#pragma once
// The last data row of the source worksheet, as the batch run finds it.

#include "sheet/sheetHost.h"

namespace mailora {

// The used range's last row, or, when its address cell is empty, the nearest filled address cell
// above it (Ctrl+Up from there). The template's address column is D.
int findEndRow(SheetHost& host, char addressColumn = 'D');

}  // namespace mailora
