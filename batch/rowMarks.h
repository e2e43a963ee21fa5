#pragma once
// What the run writes into the source sheet for a row, from its local lookup or the address
// service's answer: the postcode into its column, the
// status colour into the address cell and the status text into the status column, the rename
// mark over any other. The template's columns are C, D and G.

#include "engine/rowLookup.h"
#include "service/replyRecord.h"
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

// Writes the address service's answer for its row: the postcode, or for "N" (not resolved) the
// postcode cleared and the address cell marked for the second pass. The address cell is selected
// first, so the user sees the row answered. A colourless list gets the not-found status "6" too.
// Returns whether a postcode was written.
bool writeServiceAnswer(SheetHost& host, const SheetLayout& layout, const ReplyRecord& answer);

}  // namespace mailora
