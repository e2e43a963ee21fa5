/*
 * Runs one request in a nested event loop: ticks and post outcomes feed the wait rule, and
 * changed() then stops the ticker or the loop as the rule's state asks and tells the driver. The
 * driver answers through retry and cancel, from inside those calls or later.
 */
#include "service/exchangeWait.h"

namespace mailora {

ExchangeWait::ExchangeWait(QUrl url, std::function<QByteArray()> form, ExchangeDriver& driver,
                           Timing timing)
    : url_(std::move(url)), form_(std::move(form)), driver_(driver), rule_(timing.minimumDisplay) {
    ticker_.setInterval(timing.tick);
    ticker_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
        rule_.tick();
        if (rule_.state() == WaitRule::State::timedOut) {
            lastFailure_ = QString::fromUtf16(WaitRule::timedOutText);
        }
        changed();
    });
    poster_.setTimeout(timing.postTimeout);
}

const WaitRule& ExchangeWait::run() {
    retry();
    driver_.waitStarted(rule_, *this);
    // The driver may have cancelled in waitStarted already; a quit before exec is lost, and the
    // loop would then run on.
    if (!rule_.closed()) loop_.exec();
    ticker_.stop();
    driver_.waitEnded(rule_);
    return rule_;
}

void ExchangeWait::retry() {
    if (rule_.closed()) return;
    rule_.start();
    answeredWithoutReply_ = false;
    const int attempt = ++attempt_;
    poster_.post(url_, form_(), [this, attempt](const PostOutcome& outcome) {
        if (attempt != attempt_ || rule_.closed()) return;
        if (outcome.completed) {
            rule_.pageArrived(outcome.bodyHtml());
            if (!outcome.bodyHtml().contains(QLatin1Char('^'))) {
                answeredWithoutReply_ = true;
                lastFailure_ = QStringLiteral("the service answered a page without reply records");
            }
        } else {
            lastFailure_ = outcome.failure;
            rule_.navigationFailed();
        }
        changed();
    });
    ticker_.start();
    // The first post comes from run(), where waitStarted must reach the driver before any
    // waitChanged.
    if (attempt > 1) changed();
}

void ExchangeWait::cancel() {
    rule_.cancel();
    changed();
}

void ExchangeWait::changed() {
    if (!rule_.timerRunning()) ticker_.stop();
    if (rule_.closed()) loop_.quit();
    // Comes last, because the driver may call retry or cancel from here and so re-enter this
    // method.
    driver_.waitChanged(rule_, *this);
}

}  // namespace mailora
