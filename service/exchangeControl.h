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
    // The last attempt's page came back holding no reply record: nothing more will come for it,
    // though the window's wait goes on until its give-up.
    virtual bool answeredWithoutReply() const { return false; }

  protected:
    ~ExchangeControl() = default;
};

}  // namespace mailora
