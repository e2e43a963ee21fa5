#include "service/onlineAddressService.h"

#include "service/endpoints.h"
#include "service/serviceForms.h"

namespace mailora {

OnlineAddressService::OnlineAddressService(QUrl url, ExchangeDriver& driver,
                                           ExchangeWait::Timing timing)
    : url_(std::move(url)), driver_(driver), timing_(timing) {}

OnlineAddressService OnlineAddressService::of(const Settings& settings, ExchangeDriver& driver,
                                              ExchangeWait::Timing timing) {
    return OnlineAddressService(Endpoints::of(settings).addressService, driver, timing);
}

ServiceAnswer OnlineAddressService::ask(TextView accountId, int count, TextView batch) {
    const QString id = QString::fromStdU16String(Text(accountId));
    const QString records = QString::fromStdU16String(Text(batch));
    ExchangeWait wait(
        url_, [&] { return addressRequestForm(id, count, records, currentTimeText()); }, driver_,
        timing_);
    const WaitRule& rule = wait.run();
    if (rule.state() == WaitRule::State::replied) {
        return {ServiceAnswer::Kind::reply, rule.result().toStdU16String(), {}};
    }
    // A driver that gave up on a failing service ends the wait as a cancel does, but nobody
    // cancelled: the exchange failed, for the last failure's reason.
    if (driver_.gaveUp()) {
        const QString why = wait.lastFailure().isEmpty()
                                ? QStringLiteral("the service gave no reply")
                                : wait.lastFailure();
        return {ServiceAnswer::Kind::failed, {}, why.toStdString()};
    }
    return {ServiceAnswer::Kind::cancelled, rule.result().toStdU16String(),
            wait.lastFailure().toStdString()};
}

}  // namespace mailora
