/*
 * Answers a batch in-process: the whole batch is parsed first, so an unreadable one fails before
 * any reply is built, and then the resolver's replies are joined in record order.
 */
#include "service/localAddressService.h"

namespace mailora {

ServiceAnswer LocalAddressService::ask(TextView, int count, TextView batch) {
    QString problem;
    const std::optional<std::vector<RequestRecord>> records =
        readRequestBatch(QString::fromStdU16String(Text(batch)), count, problem);
    if (!records) return {ServiceAnswer::Kind::failed, {}, problem.toStdString()};
    QString reply;
    for (const RequestRecord& record : *records) reply += resolver_.replyFor(record);
    return {ServiceAnswer::Kind::reply, reply.toStdU16String(), {}};
}

}  // namespace mailora
