/*
 * Streams one HTTP GET into a QSaveFile while a local event loop runs, and commits the file only
 * after every check has passed. The handlers share the local state by reference: the header
 * handler decides whether the body is wanted and how long it may take, drain() moves bytes from
 * the reply to the file, and the deadline timer aborts a slow transfer. They do not throw but note
 * a reason and abort the reply, which ends the loop; the code after the loop turns the noted
 * reason into the Failure.
 */
#include "service/download.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <cmath>
#include <memory>

#include "base/failure.h"
#include "service/shownText.h"

namespace mailora {
namespace {

constexpr qint64 chunkSize = 1024;
// Bounds what the client buffers ahead of the file, so the body is never held whole.
constexpr qint64 readBufferSize = 64 * 1024;

// toDisplayString leaves a password in the url out of the message.
[[noreturn]] void fail(const QUrl& url, const QString& why) {
    throw Failure(failure::downloadFailed, "download of " + url.toDisplayString().toStdString() +
                                               " failed: " + why.toStdString());
}

}  // namespace

int downloadPercent(qint64 received, qint64 announced) {
    // The announced size is -1 before the headers and may be 0, so this also keeps the division
    // below defined.
    if (announced <= 0) return 0;
    // Halves round up: 1 of 200 bytes is 0.5 and gives 1, and 995 of 1000 is 99.5 and gives 100,
    // so 100 can show before the last byte is in.
    const double percent = std::round(static_cast<double>(received) * 100.0 / announced);
    return static_cast<int>(std::min(percent, 100.0));
}

void downloadFile(QNetworkAccessManager& client, const QUrl& url, const QString& localPath,
                  const DownloadProgress& progress, std::chrono::milliseconds timeout,
                  const DownloadLimits& limits) {
    // Each throw below leaves without commit(), and QSaveFile then drops its temporary file and
    // leaves the target as it was.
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
    // A redirect to another server is not followed: the book comes from the one configured.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    // The announced size must be the size of the bytes written, so no transfer compression.
    request.setRawHeader("Accept-Encoding", "identity");
    std::unique_ptr<QNetworkReply> reply(client.get(request));
    reply->setReadBufferSize(readBufferSize);

    // Stays -1 until the headers of a 2xx answer have been read.
    qint64 announced = -1;
    qint64 received = 0;
    bool accepting = false;  // the headers of the final answer promise a usable body
    bool tooMuch = false;    // more bytes came than announced or than a book file can take
    QString refused;         // why the body is not wanted, once the headers tell
    QString writeError;
    // Also the context object of the connections below. It is declared after the reply and the
    // flags, so it is destroyed before them and its handlers are disconnected while what they
    // refer to still exists.
    QEventLoop loop;
    // Besides the idle time-out, the whole transfer has a deadline: a base for the headers, and
    // once the size is known, the time the body takes at the slowest speed still accepted.
    bool pastDeadline = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        // Set before abort(), because the aborted reply reports only a cancelled operation, just
        // as it does after the idle time-out.
        pastDeadline = true;
        reply->abort();
    });
    deadline.start(limits.baseDeadline);
    // At the default limits 1 MiB gets 60000 + 1048576 * 1000 / 16384 = 124000 ms. The size is
    // multiplied before it is divided, so sizes below one second's worth still count.
    auto deadlineFor = [&](qint64 bytes) {
        return limits.baseDeadline +
               std::chrono::milliseconds(bytes * 1000 / limits.slowestBytesPerSecond);
    };

    auto status = [&] {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };
    auto statusText = [&] {
        return QStringLiteral("the server answered HTTP %1 %2")
            .arg(status())
            .arg(withoutControls(
                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().left(200)));
    };
    // Runs before any body byte is written, since drain() does nothing until accepting is set
    // here.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const int code = status();
        if (code >= 300 && code < 400) return;  // a redirect, followed by the client
        if (code < 200 || code >= 300) {
            refused = statusText();
        } else {
            bool numeric = false;
            announced = reply->rawHeader("Content-Length").trimmed().toLongLong(&numeric);
            // A missing header is an empty array, which does not parse as a number and so ends
            // here as well.
            if (!numeric || announced <= 0) {
                refused = QStringLiteral("the server announced no size (Content-length)");
            } else if (announced > limits.maxBytes) {
                refused = QStringLiteral(
                              "the server announced %1 bytes, more than the %2 MB a "
                              "postcode book file can take")
                              .arg(announced)
                              .arg(limits.maxBytes >> 20);
            } else {
                // Starting a running timer restarts it, so the longer time counts from the arrival
                // of the headers.
                deadline.start(deadlineFor(announced));
            }
        }
        accepting = refused.isEmpty();
        if (!accepting) reply->abort();
    });
    // Called for each readyRead and once more after the loop. It empties the buffer in small
    // steps, so progress is reported per chunk and not per network packet.
    auto drain = [&] {
        while (accepting && writeError.isEmpty() && reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(chunkSize);
            if (file.write(chunk) != chunk.size()) {
                writeError = file.errorString();
                reply->abort();
                return;
            }
            received += chunk.size();
            // The chunk that goes over is already in the temporary file, which does no harm as
            // that file is then never committed.
            if (received > limits.maxBytes || received > announced) {
                tooMuch = true;
                reply->abort();
                return;
            }
            if (progress) progress(received, announced);
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, drain);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not emit finished again, and the loop would never
    // quit.
    if (!reply->isFinished()) loop.exec();
    // Bytes still buffered when the reply finished are taken here; without this the length check
    // below could miss the end of a complete body.
    drain();

    deadline.stop();
    // The order of the checks matters: the reasons noted by the handlers come before the reply's
    // own error, because their abort() makes that error OperationCanceledError and it would be
    // reported as an idle time-out.
    if (!refused.isEmpty()) fail(url, refused);
    if (tooMuch)
        fail(url, QStringLiteral("more bytes arrived than the %1 announced").arg(announced));
    if (pastDeadline) {
        // With no headers announced is still -1, and the maximum turns it into 0, so the message
        // names the base deadline alone.
        fail(url, QStringLiteral("the transfer did not end within %1 s (%2 of %3 bytes arrived)")
                      .arg(deadlineFor(std::max<qint64>(announced, 0)).count() / 1000.0)
                      .arg(received)
                      .arg(announced));
    }
    if (reply->error() == QNetworkReply::InsecureRedirectError ||
        reply->error() == QNetworkReply::TooManyRedirectsError) {
        fail(url,
             QStringLiteral("the server sends the download on to %1; a download follows "
                            "redirects within its own server only")
                 .arg(withoutControls(QString::fromUtf8(reply->rawHeader("Location")).left(500))));
    }
    if (!writeError.isEmpty()) {
        throw Failure(failure::fileNotFound,
                      "cannot write " + localPath.toStdString() + ": " + writeError.toStdString());
    }
    // The aborts made above have been sorted out by now, so what is left is the transfer time-out.
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        fail(url, QStringLiteral("no data for %1 s").arg(timeout.count() / 1000.0));
    }
    if (reply->error() != QNetworkReply::NoError) fail(url, withoutControls(reply->errorString()));
    // Reached without an error when no final 2xx headers came, such as a 3xx answer that the
    // client had nowhere to follow to.
    if (!accepting) fail(url, statusText());
    if (received != announced) {
        fail(url, QStringLiteral("%1 of %2 bytes arrived").arg(received).arg(announced));
    }
    // Only here does the temporary file take the target's place.
    if (!file.commit()) {
        throw Failure(failure::fileNotFound, "cannot replace " + localPath.toStdString() + ": " +
                                                 file.errorString().toStdString());
    }
}

}  // namespace mailora
