#pragma once
// The local path of one worksheet row: tokenise, route, match, second parse, and the marks the
// row gets. The batch run writes the outcome into the sheet; the lookup tool prints it.

#include <optional>

#include "engine/searchContext.h"
#include "engine/statusMarks.h"
#include "engine/tokeniser.h"

namespace mailora {

struct RowOutcome {
    Route route = Route::local;
    bool postcodeFound = false;  // write postcode into the row
    bool clearPostcode = false;  // nothing found after the second parse: the cell is cleared
    Text postcode;
    bool approximate = false;
    int mark = 0;  // 0 = none (taken up), else the colour index of a mark (statusMarks.h)
    Text status;   // the rename notice, else the mark's number; empty without a mark
    // A place written in its current name that the book files under an older one: that name,
    // and the note for the address cell that says so. No mark: the address is right as it is.
    Text bookName;
    Text addressNote;
    std::optional<AddressRequest> request;  // the request of a road or lot row (first pass)
};

// The address cell's note for a place the book of dataDate ("2015-07-01") files under bookName:
// "2015년 우편번호부에는 남구로 올라 있습니다".
Text bookNameNote(TextView bookName, TextView dataDate);
// What every such note holds, to tell it from a note of the user's.
inline constexpr char16_t bookNameNoteStem[] = u"우편번호부에는 ";
inline constexpr char16_t bookNameNoteEnd[] = u" 올라 있습니다";

// Runs the prepared address line of one row (see prepareRowAddress). tokens is cleared first and
// holds the final tokens afterwards.
RowOutcome lookUpRow(TextView address, AddressTokens& tokens, SearchContext& context,
                     Pass pass = Pass::first, int row = 0);

}  // namespace mailora
