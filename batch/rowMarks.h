#pragma once
// What a row's local lookup writes into the source sheet: the postcode into C, the status
// colour into D and the status text into G, the rename mark over any other.

#include "engine/rowLookup.h"
#include "sheet/sheetHost.h"

namespace mailora {

// Marks row as taken up: G cleared, D selected and without fill.
void markTakenUp(SheetHost& host, int row);

// Writes a local outcome: the postcode found (or C cleared when nothing was found after the
// second parse) and the mark with its text. A rename mark selects D first, so the user sees the
// row whose place has a new name.
void writeRowOutcome(SheetHost& host, int row, const RowOutcome& outcome);

}  // namespace mailora
