#include "service/download.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <cmath>
#include <memory>

#include "base/failure.h"

namespace mailora {
namespace {

constexpr qint64 chunkSize = 1024;
// Bounds what the client buffers ahead of the file, so the body is never held whole.
constexpr qint64 readBufferSize = 64 * 1024;

[[noreturn]] void fail(const QUrl& url, const QString& why) {
    throw Failure(failure::downloadFailed, "download of " + url.toDisplayString().toStdString() +
                                               " failed: " + why.toStdString());
}

}  // namespace

int downloadPercent(qint64 received, qint64 announced) {
    if (announced <= 0) return 0;
    const double percent = std::round(static_cast<double>(received) * 100.0 / announced);
    return static_cast<int>(std::min(percent, 100.0));
}

void downloadFile(QNetworkAccessManager& client, const QUrl& url, const QString& localPath,
                  const DownloadProgress& progress, std::chrono::milliseconds timeout) {
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        throw Failure(failure::fileNotFound, "cannot write " + localPath.toStdString() + ": " +
                                                 file.errorString().toStdString());
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    // The announced size must be the size of the bytes written, so no transfer compression.
    request.setRawHeader("Accept-Encoding", "identity");
    std::unique_ptr<QNetworkReply> reply(client.get(request));
    reply->setReadBufferSize(readBufferSize);

    qint64 announced = -1;
    qint64 received = 0;
    bool accepting = false;  // the headers of the final answer promise a usable body
    QString refused;         // why the body is not wanted, once the headers tell
    QString writeError;
    QEventLoop loop;

    auto status = [&] {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };
    auto statusText = [&] {
        return QStringLiteral("the server answered HTTP %1 %2")
            .arg(status())
            .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const int code = status();
        if (code >= 300 && code < 400) return;  // a redirect, followed by the client
        if (code < 200 || code >= 300) {
            refused = statusText();
        } else {
            bool numeric = false;
            announced = reply->rawHeader("Content-Length").trimmed().toLongLong(&numeric);
            if (!numeric || announced <= 0) {
                refused = QStringLiteral("the server announced no size (Content-length)");
            }
        }
        accepting = refused.isEmpty();
        if (!accepting) reply->abort();
    });
    auto drain = [&] {
        while (accepting && writeError.isEmpty() && reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(chunkSize);
            if (file.write(chunk) != chunk.size()) {
                writeError = file.errorString();
                reply->abort();
                return;
            }
            received += chunk.size();
            if (progress) progress(received, announced);
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, drain);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    drain();

    if (!refused.isEmpty()) fail(url, refused);
    if (!writeError.isEmpty()) {
        throw Failure(failure::fileNotFound,
                      "cannot write " + localPath.toStdString() + ": " + writeError.toStdString());
    }
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        fail(url, QStringLiteral("no data for %1 s").arg(timeout.count() / 1000.0));
    }
    if (reply->error() != QNetworkReply::NoError) fail(url, reply->errorString());
    if (!accepting) fail(url, statusText());
    if (received != announced) {
        fail(url, QStringLiteral("%1 of %2 bytes arrived").arg(received).arg(announced));
    }
    if (!file.commit()) {
        throw Failure(failure::fileNotFound, "cannot replace " + localPath.toStdString() + ": " +
                                                 file.errorString().toStdString());
    }
}

}  // namespace mailora
