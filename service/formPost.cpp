/*
 * Sends a form and reports through a callback, with nothing blocking in between. Three things can
 * end a post early: the transfer time-out of the request, a deadline timer for the whole answer,
 * and a size check on the progress signal. All three lead to the reply's finished signal, whose
 * handler is the one place that builds the outcome and calls done. Flags shared between the
 * lambdas tell that handler which of them cut the reply short.
 */
#include "service/formPost.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

#include "service/shownText.h"

namespace mailora {

FormPost::FormPost(QObject* parent) : QObject(parent) {}

void FormPost::post(const QUrl& url, const QByteArray& body,
                    std::function<void(const PostOutcome&)> done) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(static_cast<int>(timeout_.count()));
    // A form carries the account and the addresses: it goes to the address given or nowhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // The reply outlives this call, so what its handlers need is captured by value or held in
    // shared pointers.
    QNetworkReply* reply = manager_.post(request, body);
    const QString seconds = QString::number(timeout_.count() / 1000.0);
    // The idle time-out alone lets a server that drips a byte now and then hold a post forever.
    auto pastDeadline = std::make_shared<bool>(false);
    // As a child of the reply the timer is deleted with it and cannot fire for a reply that is
    // gone.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply, pastDeadline] {
        *pastDeadline = true;
        // abort() makes the reply emit finished, so the flag has to be set before it for the
        // handler below to see the cause.
        reply->abort();
    });
    deadline->start(deadline_);
    const QString deadlineSeconds = QString::number(deadline_.count() / 1000.0);
    // A page beyond the size the reader takes is not read to its end.
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [reply, tooLarge](qint64 received, qint64 total) {
                // total is -1 while the size is unknown and passes the test, so then only the
                // received bytes count. A size announced too large ends the post at the first
                // progress signal.
                if (*tooLarge || (received <= maxPageBytes && total <= maxPageBytes)) return;
                *tooLarge = true;
                reply->abort();
            });
    connect(
        reply, &QNetworkReply::finished, this,
        [reply, seconds, deadlineSeconds, tooLarge, pastDeadline, done = std::move(done)] {
            // The reply is still emitting its signal, so it may only be deleted later, from the
            // event loop.
            reply->deleteLater();
            PostOutcome outcome;
            // Without an HTTP answer the attribute is invalid and toInt() gives 0.
            outcome.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // Checked first, because after abort() the reply reports OperationCanceledError, which
            // further down stands for the transfer time-out. The partial page is not read.
            if (*tooLarge || *pastDeadline) {
                outcome.failure =
                    *tooLarge
                        ? QStringLiteral("the reply page is larger than %1 MB")
                              .arg(maxPageBytes >> 20)
                        : QStringLiteral("no complete answer within %1 s").arg(deadlineSeconds);
                done(outcome);
                return;
            }
            // Redirects are not followed, so a 3xx arrives here as the final answer and would
            // otherwise pass for a reply without a network error.
            if (outcome.httpStatus >= 300 && outcome.httpStatus < 400) {
                const QString location =
                    withoutControls(QString::fromUtf8(reply->rawHeader("Location")).left(500));
                outcome.failure =
                    QStringLiteral(
                        "HTTP %1: the service sends the form on to %2; a form is not "
                        "sent anywhere but to the service's own address")
                        .arg(outcome.httpStatus)
                        .arg(location.isEmpty() ? QStringLiteral("no address") : location);
                done(outcome);
                return;
            }
            // Read before the status is judged, so a failed outcome such as HTTP 500 still carries
            // the page that came with it.
            outcome.page = pageText(
                reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
            outcome.parts = readPage(outcome.page);
            const QString& unreadable = outcome.parts.problem;
            // Qt reports such a status as a reply error too; testing it before error() gives the
            // message the number and reason phrase.
            if (outcome.httpStatus >= 400) {
                outcome.failure =
                    QStringLiteral("HTTP %1 %2")
                        .arg(outcome.httpStatus)
                        .arg(withoutControls(
                            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute)
                                .toString()
                                .left(200)));
            } else if (reply->error() == QNetworkReply::OperationCanceledError) {
                // Nothing else cancels a post: the transfer time-out ran out.
                outcome.failure = QStringLiteral("no answer within %1 s").arg(seconds);
            } else if (reply->error() != QNetworkReply::NoError) {
                outcome.failure = withoutControls(reply->errorString());
            } else if (outcome.httpStatus < 200 || outcome.httpStatus >= 300) {
                // Also takes a reply that ended without error but has no HTTP status, which shows
                // as "HTTP 0".
                outcome.failure = QStringLiteral("HTTP %1 without a page").arg(outcome.httpStatus);
            } else if (!unreadable.isEmpty()) {
                outcome.failure = QStringLiteral("the reply cannot be read: ") + unreadable;
            } else {
                outcome.completed = true;
            }
            // Called for failures as well, and free to start another post from within.
            done(outcome);
        });
}

}  // namespace mailora
