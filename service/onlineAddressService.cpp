/*
 * Answers a batch by posting it to the address script and waiting for the reply. ask converts the
 * texts, hands an ExchangeWait the url, a form builder, the driver and the timing, and turns the
 * state the wait ends in into a ServiceAnswer. The driver is held by reference and must outlive
 * the service.
 */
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
    // The form is built inside the callback, so its time text is taken when the wait asks for the
    // form. The callback refers to id, records and count, which therefore must outlive wait.
    ExchangeWait wait(
        url_, [&] { return addressRequestForm(id, count, records, currentTimeText()); }, driver_,
        timing_);
    const WaitRule& rule = wait.run();
    if (rule.state() == WaitRule::State::replied) {
        return {ServiceAnswer::Kind::reply, rule.result().toStdU16String(), {}};
    }
    // Every end state other than replied is reported as cancelled, with whatever result the rule
    // holds and the last failure.
    return {ServiceAnswer::Kind::cancelled, rule.result().toStdU16String(),
            wait.lastFailure().toStdString()};
}

}  // namespace mailora
