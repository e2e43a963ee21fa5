#pragma once
// One batch's exchange with the address service and the writing of its results into the
// worksheet: postcodes into the postcode column (C in the template), unresolved rows marked on
// their address cell for the second pass, resends of what the service left unanswered.

#include <string>
#include <vector>

#include "base/text.h"
#include "service/addressService.h"
#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"

namespace mailora {

// The run counters the exchange adds to.
struct ExchangeCounters {
    int foundCount = 0;
    int passNumber = 0;  // set to 1 when a row asks for the second pass
};

struct BatchOutcome {
    // "Success" when a reply held at least one record, "Cancel" after a cancel, else the reply
    // text itself (empty when there was none).
    Text result;
    bool cancelled = false;  // the pass ends
    bool failed = false;     // the service failed; no row was marked because of it
    std::string failure;
    std::vector<int> unansweredRows;  // rows of the batch that no accepted record answered
    int exchanges = 0;                // requests sent, resends included
};

BatchOutcome sendBatch(SheetHost& host, ExchangeCounters& counters, AddressService& service,
                       TextView accountId, int count, TextView batch,
                       const SheetLayout& layout = SheetLayout::templateLayout());

}  // namespace mailora
