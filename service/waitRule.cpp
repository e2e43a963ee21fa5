/*
 * A small state machine: start() opens a wait, and later events close or fail it, judged by the
 * reply held and the bar's width.
 */
#include "service/waitRule.h"

namespace mailora {

void WaitRule::start() {
    result_.clear();
    bar_ = 0;
    ticks_ = 0;
    state_ = State::waiting;
}

void WaitRule::pageArrived(const QString& body) {
    if (closed() || !body.contains(QLatin1Char('^'))) return;
    result_ = body;
    if (state_ == State::waiting && (!minimumDisplay_ || bar_ > minimumBar)) {
        state_ = State::replied;
    }
}

void WaitRule::navigationFailed() {
    if (closed() || result_ == QStringView(startResult)) return;
    status_ = QString::fromUtf16(networkText);
    picture_ = fullBar;
    state_ = State::failed;
}

void WaitRule::tick() {
    if (state_ != State::waiting) return;
    ++ticks_;
    bar_ += barStep;
    status_ = QString::fromUtf16(waitingText);
    // A held reply is tested first, so it wins over the give-up. 5895 / 25 is 235.8, so tick 236
    // is the first to time out.
    if (!result_.isEmpty() && bar_ > minimumBar) {
        state_ = State::replied;
    } else if (bar_ >= fullBar) {
        status_ = QString::fromUtf16(timedOutText);
        state_ = State::timedOut;
    }
}

void WaitRule::cancel() {
    if (closed()) return;
    result_ = QString::fromUtf16(cancelResult);
    state_ = State::cancelled;
}

}  // namespace mailora
