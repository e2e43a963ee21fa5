#pragma once
// The driver of an address request's wait where nobody can press retry: after a failure (a
// network failure, the give-up, or a page without reply records, which it does not wait out) it
// retries by itself with a growing pause, a few times, then gives up: it cancels the wait and says
// it gave up, so the exchange reads as failed.

#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

#include "service/exchangeDriver.h"

namespace mailora {

class HeadlessDriver : public ExchangeDriver {
  public:
    struct Policy {
        int retries = 4;
        // The pause before the first retry; each later pause is twice the one before (0.25 +
        // 0.5 + 1 + 2 s: under 4 s of pauses in all).
        std::chrono::milliseconds firstPause{250};
    };

    explicit HeadlessDriver(Policy policy);
    HeadlessDriver() : HeadlessDriver(Policy{}) {}

    // Told before each retry: the failure and the pause before the request goes out again.
    void onRetry(std::function<void(const QString& failure, std::chrono::milliseconds pause)> f) {
        onRetry_ = std::move(f);
    }
    // Retries used by the last wait.
    int retriesUsed() const { return retriesUsed_; }

    void waitStarted(const WaitRule& rule, ExchangeControl& control) override;
    void waitChanged(const WaitRule& rule, ExchangeControl& control) override;
    void waitEnded(const WaitRule& rule) override;
    bool gaveUp() const override { return gaveUp_; }

  private:
    Policy policy_;
    QTimer pause_;
    ExchangeControl* control_ = nullptr;
    int retriesUsed_ = 0;
    bool gaveUp_ = false;
    std::function<void(const QString&, std::chrono::milliseconds)> onRetry_;
};

}  // namespace mailora
