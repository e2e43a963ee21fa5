#pragma once
// One batch's exchange with the address service: the request, and resends of what the service
// left unanswered, until every row is answered or nothing moves forward. It writes no cell: the
// run writes the answers it returns.

#include <string>
#include <vector>

#include "base/text.h"
#include "service/addressService.h"
#include "service/replyRecord.h"

namespace mailora {

struct BatchOutcome {
    // "Success" when a reply held at least one record, "Cancel" after a cancel, else the reply
    // text itself (empty when there was none).
    Text result;
    bool cancelled = false;  // the pass ends
    bool failed = false;     // the service failed; no row is marked because of it
    std::string failure;
    // The reply records that answered a row of the batch, one per row, in the order they came.
    std::vector<ReplyRecord> answers;
    std::vector<int> unansweredRows;  // rows of the batch that no accepted record answered
    int exchanges = 0;                // requests sent, resends included
};

BatchOutcome sendBatch(AddressService& service, TextView accountId,
                       const std::vector<AddressRequest>& batch);

}  // namespace mailora
