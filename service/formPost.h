#pragma once
// Posts a service form and hands back, later, the page that came back or why none did: the two
// notifications the handshake and the address service react to.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

#include "service/pageReader.h"

namespace mailora {

struct PostOutcome {
    bool completed = false;  // a page arrived with a 2xx status
    QString failure;         // when not completed: no connection, time-out, a redirect, HTTP error
                             // status, or a page the reader refuses (too large, nested too deep)
    int httpStatus = 0;      // 0 when no HTTP answer came
    QString page;            // the page that came back, decoded as its charset says

    const QString& title() const { return parts.title; }        // its title text
    const QString& bodyHtml() const { return parts.bodyHtml; }  // the raw inner HTML of its body

    PageParts parts;  // read from page once, when it arrived
};

class FormPost : public QObject {
  public:
    explicit FormPost(QObject* parent = nullptr);

    // Gives up on a request that has sent or received nothing for this long.
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    // Gives up on a request whose whole answer has not come this long after it was posted.
    void setDeadline(std::chrono::milliseconds deadline) { deadline_ = deadline; }

    // Posts the form-encoded body with the Content-Type header line of a form, bypassing any
    // cache and following no redirect (a 3xx answer is a failure naming where it points).
    // Returns at once; done runs once from the event loop. Several posts may be
    // outstanding; each gets its own outcome.
    void post(const QUrl& url, const QByteArray& body,
              std::function<void(const PostOutcome&)> done);

  private:
    QNetworkAccessManager manager_;
    std::chrono::milliseconds timeout_{60000};
    std::chrono::milliseconds deadline_{60000};
};

}  // namespace mailora
