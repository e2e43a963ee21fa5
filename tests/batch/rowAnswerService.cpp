/*
 * Answers a batch of records, each ending in ^ and starting with its row number before a |, by
 * looking that row up in a table.
 */
#include "tests/batch/rowAnswerService.h"

#include "base/text.h"

namespace mailora::testing {

ServiceAnswer RowAnswerService::ask(TextView accountId, int count, TextView batch) {
    // Recorded before anything else, so asked() includes cancelled and failed requests and n is 1
    // for the first. A number in both cancelAt and failAt is cancelled.
    asked_.push_back({count, Text(batch)});
    lastAccount = Text(accountId);
    if (onAsk) onAsk();
    const int n = static_cast<int>(asked_.size());
    if (cancelAt.count(n)) return {ServiceAnswer::Kind::cancelled, u"Cancel", {}};
    if (failAt.count(n)) return {ServiceAnswer::Kind::failed, {}, "connection refused"};
    Text reply;
    size_t start = 0;
    for (size_t end = batch.find(u'^'); end != TextView::npos; end = batch.find(u'^', start)) {
        const TextView record = batch.substr(start, end - start);
        start = end + 1;
        const int row = static_cast<int>(numericValue(record.substr(0, record.find(u'|'))));
        if (silentRows.count(row)) continue;
        const auto answer = answers.find(row);
        reply +=
            numberText(row) + u"|" + (answer == answers.end() ? Text(u"N") : answer->second) + u"^";
    }
    return {ServiceAnswer::Kind::reply, reply, {}};
}

}  // namespace mailora::testing
