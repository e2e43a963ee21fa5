#include "service/onlineAddressService.h"

#include "service/requestRecord.h"
#include "service/serviceForms.h"

namespace mailora {

OnlineAddressService::OnlineAddressService(QUrl url, ExchangeDriver& driver,
                                           ExchangeWait::Timing timing)
    : url_(std::move(url)), driver_(driver), timing_(timing) {}

ServiceAnswer OnlineAddressService::ask(TextView accountId,
                                        const std::vector<AddressRequest>& requests) {
    const QString id = QString::fromStdU16String(Text(accountId));
    const int count = static_cast<int>(requests.size());
    const QString records = writeRequestBatch(requests);
    ExchangeWait wait(
        url_, [&] { return addressRequestForm(id, count, records, currentTimeText()); }, driver_,
        timing_);
    const WaitRule& rule = wait.run();
    if (rule.state() == WaitRule::State::replied)
        return {.value = readReply(rule.result().toStdU16String())};
    // A driver that gave up on a failing service ends the wait as a cancel does, but nobody
    // cancelled: the exchange failed, for the last failure's reason.
    if (driver_.gaveUp()) {
        const QString why = wait.lastFailure().isEmpty() ? QStringLiteral("the service gave no reply")
                                                         : wait.lastFailure();
        return {.problem = Problem{FailureCode::serviceFailed, why.toStdString()}};
    }
    return {.problem = Problem{FailureCode::userInterrupt, wait.lastFailure().toStdString()}};
}

}  // namespace mailora
