#include "service/headlessDriver.h"

namespace mailora {

HeadlessDriver::HeadlessDriver(Policy policy) : policy_(policy) {
    pause_.setSingleShot(true);
    QObject::connect(&pause_, &QTimer::timeout, [this] {
        if (control_) control_->retry();
    });
}

void HeadlessDriver::waitStarted(const WaitRule&, ExchangeControl& control) {
    control_ = &control;
    retriesUsed_ = 0;
    gaveUp_ = false;
}

void HeadlessDriver::waitChanged(const WaitRule& rule, ExchangeControl& control) {
    control_ = &control;
    // A page without records is final for its post: waiting out the window's give-up would
    // only hold the run for 59 s per attempt.
    const bool failed =
        rule.awaitsDecision() || (rule.timerRunning() && control.answeredWithoutReply());
    if (!failed || pause_.isActive()) return;
    if (retriesUsed_ >= policy_.retries) {
        gaveUp_ = true;
        control.cancel();
        return;
    }
    const std::chrono::milliseconds pause = policy_.firstPause * (1 << retriesUsed_);
    ++retriesUsed_;
    if (onRetry_) onRetry_(control.lastFailure(), pause);
    pause_.start(pause);
}

void HeadlessDriver::waitEnded(const WaitRule&) {
    pause_.stop();
    control_ = nullptr;
}

}  // namespace mailora
