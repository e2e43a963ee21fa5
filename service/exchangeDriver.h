#pragma once
// Who watches an address request's wait and decides after a failure: the progress window shows
// the bar and the status and leaves retry and cancel to the user; the headless driver retries by
// itself and then gives up. Every call comes from the event loop the wait runs.

#include "service/exchangeControl.h"
#include "service/waitRule.h"

namespace mailora {

class ExchangeDriver {
  public:
    virtual ~ExchangeDriver() = default;
    // The first request has been posted (the window is shown).
    virtual void waitStarted(const WaitRule& rule, ExchangeControl& control) = 0;
    // The wait changed: a tick, a page, a failure, a retry. While rule.awaitsDecision() the wait
    // stays as it is until the driver calls retry or cancel, now or later.
    virtual void waitChanged(const WaitRule& rule, ExchangeControl& control) = 0;
    // The wait is over (the window closes); the control is no longer valid.
    virtual void waitEnded(const WaitRule& rule) = 0;
    // Whether the last wait was cancelled by the driver giving up on a failing service, not by
    // a user: the exchange failed rather than was cancelled.
    virtual bool gaveUp() const { return false; }
};

}  // namespace mailora
