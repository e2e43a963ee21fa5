#pragma once
// What the one who drives an address request's wait may do to it: the progress window's retry and
// cancel buttons, or a headless driver acting on its own.

#include <QString>

namespace mailora {

class ExchangeControl {
  public:
    // Posts the request again and waits afresh.
    virtual void retry() = 0;
    // Ends the wait without a reply.
    virtual void cancel() = 0;
    // Why the last attempt failed (a network failure or the time-out); empty when none did.
    virtual QString lastFailure() const = 0;

  protected:
    ~ExchangeControl() = default;
};

}  // namespace mailora
