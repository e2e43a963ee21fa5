#include "service/sendBatch.h"

#include <algorithm>

namespace mailora {
namespace {

constexpr TextView success = u"Success";
constexpr TextView cancel = u"Cancel";

// Takes every reply record that answers a request still pending and drops that request from
// pending. Returns the number of records accepted.
int acceptReply(const ServiceReply& reply, std::vector<AddressRequest>& pending,
                std::vector<ReplyRecord>& answers) {
    int accepted = 0;
    for (const ReplyRecord& record : reply.records) {
        const auto request =
            std::find_if(pending.begin(), pending.end(),
                         [&](const AddressRequest& r) { return r.row == record.row; });
        if (request == pending.end()) continue;
        answers.push_back(record);
        pending.erase(request);
        ++accepted;
    }
    return accepted;
}

}  // namespace

BatchOutcome sendBatch(AddressService& service, TextView accountId,
                       const std::vector<AddressRequest>& batch) {
    BatchOutcome outcome;
    // The first request goes out as the run built it; a resend carries exactly the requests that
    // no accepted reply record has answered yet, in batch order.
    std::vector<AddressRequest> pending = batch;
    while (true) {
        const ServiceAnswer answer = service.ask(accountId, pending);
        const bool first = outcome.exchanges == 0;
        ++outcome.exchanges;
        if (answer.problem) {
            outcome.failure = answer.problem->text;
            if (answer.problem->code == FailureCode::userInterrupt) {
                outcome.result = Text(cancel);
                outcome.cancelled = true;
            } else {
                // A failed service is no unmatched row: nothing is marked.
                outcome.failed = true;
            }
            break;
        }
        const ServiceReply& reply = *answer.value;
        const int accepted = acceptReply(reply, pending, outcome.answers);
        if (first) outcome.result = reply.recordCount == 0 ? reply.text : Text(success);
        if (pending.empty() || reply.recordCount == 0) break;
        // A resend that moved nothing forward would only be asked again the same way.
        if (!first && accepted == 0) break;
    }
    for (const AddressRequest& r : pending) {
        if (r.row != 0) outcome.unansweredRows.push_back(r.row);
    }
    return outcome;
}

}  // namespace mailora
