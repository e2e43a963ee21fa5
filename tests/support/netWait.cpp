#include "tests/support/netWait.h"

#include <QTcpServer>

#include <QEventLoop>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace mailora::testing {

PostOutcome postAndWait(FormPost& poster, const QUrl& url, const QByteArray& body) {
    QEventLoop loop;
    // The outcome may still come after the test gave up waiting, when this frame is gone: it
    // writes into state it shares and quits the loop only while there is one.
    auto result = std::make_shared<PostOutcome>();
    result->failure = QStringLiteral("test gave up waiting");
    poster.post(url, body,
                [result, waiting = QPointer<QEventLoop>(&loop)](const PostOutcome& outcome) {
                    *result = outcome;
                    if (waiting) waiting->quit();
                });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return *result;
}

namespace {

GetResult waitFor(QNetworkReply* started) {
    std::unique_ptr<QNetworkReply> reply(started);
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    GetResult r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.contentLength = reply->rawHeader("Content-Length");
    r.body = reply->readAll();
    return r;
}

}  // namespace

GetResult getAndWait(QNetworkAccessManager& client, const QUrl& url) {
    return waitFor(client.get(QNetworkRequest(url)));
}

GetResult headAndWait(QNetworkAccessManager& client, const QUrl& url) {
    return waitFor(client.head(QNetworkRequest(url)));
}

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace mailora::testing
