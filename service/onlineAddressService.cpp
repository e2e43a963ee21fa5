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
    return {.problem = Problem{FailureCode::userInterrupt, wait.lastFailure().toStdString()}};
}

}  // namespace mailora
