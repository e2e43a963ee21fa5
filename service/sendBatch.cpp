#include "service/sendBatch.h"

#include <algorithm>

namespace mailora {
namespace {

constexpr TextView success = u"Success";
constexpr TextView cancel = u"Cancel";

// Takes every reply record that answers a row still pending and drops that row from pending.
// Returns the number of records accepted and, through records, how many the reply held.
int acceptReply(TextView reply, std::vector<BatchRecord>& pending,
                std::vector<ReplyRecord>& answers, int& records) {
    int accepted = 0;
    records = 0;
    size_t start = 0;
    for (size_t end = reply.find(u'^'); end != TextView::npos; end = reply.find(u'^', start)) {
        ++records;
        const std::optional<ReplyRecord> record = readReplyRecord(reply.substr(start, end - start));
        start = end + 1;
        if (!record) continue;
        const auto row = std::find_if(pending.begin(), pending.end(),
                                      [&](const BatchRecord& b) { return b.row == record->row; });
        if (row == pending.end()) continue;
        answers.push_back(*record);
        pending.erase(row);
        ++accepted;
    }
    return accepted;
}

Text joinedBatch(const std::vector<BatchRecord>& records) {
    Text batch;
    for (const BatchRecord& r : records) batch += r.text + u'^';
    return batch;
}

}  // namespace

BatchOutcome sendBatch(AddressService& service, TextView accountId, int count, TextView batch) {
    BatchOutcome outcome;
    std::vector<BatchRecord> pending = batchRecords(batch);
    // The first request goes out as the run built it; a resend carries exactly the records that
    // no accepted reply record has answered yet, in batch order.
    Text request(batch);
    int requestCount = count;
    while (true) {
        const ServiceAnswer answer = service.ask(accountId, requestCount, request);
        const bool first = outcome.exchanges == 0;
        ++outcome.exchanges;
        if (answer.kind == ServiceAnswer::Kind::cancelled) {
            outcome.result = Text(cancel);
            outcome.cancelled = true;
            outcome.failure = answer.failure;
            break;
        }
        if (answer.kind == ServiceAnswer::Kind::failed) {
            // A failed service is no unmatched row: nothing is marked.
            outcome.failed = true;
            outcome.failure = answer.failure;
            break;
        }
        int records = 0;
        const int accepted = acceptReply(answer.text, pending, outcome.answers, records);
        if (first) outcome.result = records == 0 ? answer.text : Text(success);
        if (pending.empty() || records == 0) break;
        // A resend that moved nothing forward would only be asked again the same way.
        if (!first && accepted == 0) break;
        request = joinedBatch(pending);
        requestCount = static_cast<int>(pending.size());
    }
    for (const BatchRecord& r : pending) {
        if (r.row != 0) outcome.unansweredRows.push_back(r.row);
    }
    return outcome;
}

}  // namespace mailora
