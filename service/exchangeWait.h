#pragma once
// One address request and its wait, run to its end in a local event loop: posts the form, feeds
// the wait rule its ticks, pages and failures, and lets the driver retry or cancel.

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>

#include "service/exchangeControl.h"
#include "service/exchangeDriver.h"
#include "service/formPost.h"
#include "service/waitRule.h"

namespace mailora {

class ExchangeWait : public ExchangeControl {
  public:
    struct Timing {
        std::chrono::milliseconds tick{WaitRule::tickMs};
        // How long one post may go without any traffic before it counts as failed.
        std::chrono::milliseconds postTimeout{60000};
        bool minimumDisplay = false;
    };

    // form builds the request body afresh for every post (it carries the current time).
    ExchangeWait(QUrl url, std::function<QByteArray()> form, ExchangeDriver& driver, Timing timing);

    // Posts the request and returns once the wait has closed: with a reply, or cancelled.
    const WaitRule& run();

    void retry() override;
    void cancel() override;
    QString lastFailure() const override { return lastFailure_; }
    bool answeredWithoutReply() const override { return answeredWithoutReply_; }

  private:
    void changed();

    QUrl url_;
    std::function<QByteArray()> form_;
    ExchangeDriver& driver_;
    WaitRule rule_;
    QString lastFailure_;
    bool answeredWithoutReply_ = false;
    int attempt_ = 0;  // outcomes of posts that a retry superseded are dropped
    QEventLoop loop_;
    QTimer ticker_;
    // Last, so that it goes first: its outstanding posts end before the state they report to.
    FormPost poster_;
};

}  // namespace mailora
