/*
 * Records each request, then cancels it, fails it or answers it from the row table. The answer is
 * built as reply text and goes through readReply, so tests exercise the parsing too.
 */
#include "tests/batch/rowAnswerService.h"

#include "base/text.h"

namespace mailora::testing {

ServiceAnswer RowAnswerService::ask(TextView accountId,
                                    const std::vector<AddressRequest>& requests) {
    asked_.push_back({static_cast<int>(requests.size()), requests});
    lastAccount = Text(accountId);
    if (onAsk) onAsk();
    // The request was recorded above, so the first is number 1, and cancelled or failed ones count
    // as well. A number in both sets is cancelled.
    const int n = static_cast<int>(asked_.size());
    if (cancelAt.count(n)) return {.problem = Problem{FailureCode::userInterrupt, {}}};
    if (failAt.count(n))
        return {.problem = Problem{FailureCode::downloadFailed, "connection refused"}};
    // The reply page's body, read as the online service reads it.
    Text body;
    for (const AddressRequest& request : requests) {
        if (silentRows.count(request.row)) continue;
        const auto answer = answers.find(request.row);
        // Rows 6 and 7 might give "6|134-883^7|N^".
        body += numberText(request.row) + u"|" +
                (answer == answers.end() ? Text(u"N") : answer->second) + u"^";
    }
    return {.value = readReply(body)};
}

}  // namespace mailora::testing
