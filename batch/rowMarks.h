#pragma once
// What a row's local lookup writes into the source sheet: the postcode into its column, the
// status colour into the address cell and the status text into the status column, the rename
// mark over any other. The template's columns are C, D and G.

#include "engine/rowLookup.h"
#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"

namespace mailora {

// Marks row as taken up: the status cleared, the address cell selected and without fill.
void markTakenUp(SheetHost& host, const SheetLayout& layout, int row);

// Writes a local outcome: the postcode found (or its cell cleared when nothing was found after
// the second parse) and the mark with its text. A rename mark selects the address cell first, so
// the user sees the row whose place has a new name.
void writeRowOutcome(SheetHost& host, const SheetLayout& layout, int row,
                     const RowOutcome& outcome);

}  // namespace mailora
