#pragma once
// The local path of one worksheet row: tokenise, route, match, second parse, and the marks the
// row gets. The batch run writes the outcome into the sheet; the lookup tool prints it.

#include <optional>

#include "engine/searchContext.h"
#include "engine/tokeniser.h"

namespace mailora {

// Status colour indexes of the address cell.
namespace mark {
inline constexpr int takenUp = 256;  // no fill
inline constexpr int renamed = 8;
inline constexpr int secondParse = 15;
inline constexpr int notFound = 6;
}  // namespace mark

struct RowOutcome {
    Route route = Route::local;
    bool postcodeFound = false;  // write postcode into the row
    bool clearPostcode = false;  // nothing found after the second parse: the cell is cleared
    Text postcode;
    bool approximate = false;
    int mark = 0;  // 0 = none (taken up), else a colour index above
    Text status;   // the rename notice, else the mark's number; empty without a mark
    std::optional<AddressRequest> request;  // the request of a road or lot row (first pass)
};

// Runs the prepared address line of one row (see prepareRowAddress). tokens is cleared first and
// holds the final tokens afterwards.
RowOutcome lookUpRow(TextView address, AddressTokens& tokens, SearchContext& context,
                     Pass pass = Pass::first, int row = 0);

}  // namespace mailora
