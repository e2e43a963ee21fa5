#pragma once
// What the run writes into the source sheet for a row, from its local lookup or the address
// service's answer: the postcode into its column, the status colour into the address cell and the
// status text into the status column, the rename mark over any other. The template's columns are
// C, D and G. A postcode the row already had (a full re-search) is never lost: a row the run
// cannot decide keeps it, and one the run changes notes it on the postcode cell.

#include "engine/rowLookup.h"
#include "service/replyRecord.h"
#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"

namespace mailora {

// The note a postcode chosen by hand carries.
inline constexpr char16_t handChoiceNote[] = u"직접 선택";
// The note on a postcode cell whose postcode the run replaced, before the former postcode.
inline constexpr char16_t formerPostcodeNote[] = u"이전 우편번호: ";
// The same in the status column of a list that keeps no notes (a CSV list), before the former
// postcode: "이전 100-011".
inline constexpr char16_t formerPostcodeStatus[] = u"이전 ";

// What a row's write did to the postcode the row had.
enum class PostcodeWrite {
    none,       // nothing decided: no postcode written (a former one stays)
    found,      // a postcode where the row had none
    confirmed,  // the postcode the row had, found again
    changed,    // another postcode than the row had; the former one is noted on the cell
};

// Marks row as taken up: the status cleared, the address cell selected and without fill.
void markTakenUp(SheetHost& host, const SheetLayout& layout, int row);

// Writes a local outcome: the postcode found (or its cell cleared when nothing was found after
// the second parse and the row had no postcode of its own) and the mark with its text. former is
// the postcode the row had before the run (empty for none); an approximate answer does not
// replace it. A rename mark selects the address cell first, so the user sees the row whose place
// has a new name.
PostcodeWrite writeRowOutcome(SheetHost& host, const SheetLayout& layout, int row,
                              const RowOutcome& outcome, const Text& former = {});

// Writes the address service's answer for its row: the postcode, or for "N" (not resolved) the
// postcode cleared (kept when the row had one) and the address cell marked for the second pass.
// The address cell is selected first, so the user sees the row answered. The not-found status
// "6" goes with the colour.
PostcodeWrite writeServiceAnswer(SheetHost& host, const SheetLayout& layout,
                                 const ReplyRecord& answer, const Text& former = {});

// Marks a row the service never answered: its status and colour; its postcode stays.
void markUnanswered(SheetHost& host, const SheetLayout& layout, int row);

// The status heading's note explaining the status values; written only when it differs, and
// never over a note the user wrote there.
void explainStatusHeading(SheetHost& host, const SheetLayout& layout);

}  // namespace mailora
