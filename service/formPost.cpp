#include "service/formPost.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <memory>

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
    QNetworkReply* reply = manager_.post(request, body);
    const QString seconds = QString::number(timeout_.count() / 1000.0);
    // A page beyond the size the reader takes is not read to its end.
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [reply, tooLarge](qint64 received, qint64 total) {
                if (*tooLarge || (received <= maxPageBytes && total <= maxPageBytes)) return;
                *tooLarge = true;
                reply->abort();
            });
    connect(
        reply, &QNetworkReply::finished, this, [reply, seconds, tooLarge, done = std::move(done)] {
            reply->deleteLater();
            PostOutcome outcome;
            outcome.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (*tooLarge) {
                outcome.failure =
                    QStringLiteral("the reply page is larger than %1 MB").arg(maxPageBytes >> 20);
                done(outcome);
                return;
            }
            outcome.page = pageText(
                reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
            outcome.parts = readPage(outcome.page);
            const QString& unreadable = outcome.parts.problem;
            if (outcome.httpStatus >= 400) {
                outcome.failure =
                    QStringLiteral("HTTP %1 %2")
                        .arg(outcome.httpStatus)
                        .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute)
                                 .toString());
            } else if (reply->error() == QNetworkReply::OperationCanceledError) {
                // Nothing else cancels a post: the transfer time-out ran out.
                outcome.failure = QStringLiteral("no answer within %1 s").arg(seconds);
            } else if (reply->error() != QNetworkReply::NoError) {
                outcome.failure = reply->errorString();
            } else if (outcome.httpStatus < 200 || outcome.httpStatus >= 300) {
                outcome.failure = QStringLiteral("HTTP %1 without a page").arg(outcome.httpStatus);
            } else if (!unreadable.isEmpty()) {
                outcome.failure = QStringLiteral("the reply cannot be read: ") + unreadable;
            } else {
                outcome.completed = true;
            }
            done(outcome);
        });
}

}  // namespace mailora
