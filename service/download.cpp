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

[[noreturn]] void failWriting(const char* verb, const QString& localPath, const QString& why) {
    throw Failure(failure::fileNotFound, std::string("cannot ") + verb + " " +
                                             localPath.toStdString() + ": " + why.toStdString());
}

QNetworkRequest bookRequest(const QUrl& url, std::chrono::milliseconds timeout) {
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
    return request;
}

// Why a body of the announced size is not wanted; empty when it is.
QString sizeRefusal(bool numeric, qint64 announced, const DownloadLimits& limits) {
    if (!numeric || announced <= 0)
        return QStringLiteral("the server announced no size (Content-length)");
    if (announced > limits.maxBytes) {
        return QStringLiteral(
                   "the server announced %1 bytes, more than the %2 MB a postcode book file can "
                   "take")
            .arg(announced)
            .arg(limits.maxBytes >> 20);
    }
    return {};
}

// One GET streamed chunk by chunk into the save file, with what it came to.
class Transfer {
  public:
    Transfer(QNetworkReply& reply, QSaveFile& file, const DownloadProgress& progress,
             const DownloadLimits& limits);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Runs the event loop until the reply has finished and its last bytes are written.
    void run();
    // Throws the first reason the file must not replace the old one, in order of precedence.
    void throwIfFailed(const QUrl& url, const QString& localPath,
                       std::chrono::milliseconds timeout) const;

  private:
    void headersArrived();
    void drain();
    std::chrono::milliseconds deadlineFor(qint64 bytes) const;
    int status() const;
    QString statusText() const;
    void failIfStopped(const QUrl& url) const;
    void failIfRedirectedAway(const QUrl& url) const;
    void failIfIncomplete(const QUrl& url, std::chrono::milliseconds timeout) const;

    QNetworkReply& reply_;
    QSaveFile& file_;
    const DownloadProgress& progress_;
    const DownloadLimits& limits_;
    qint64 announced_ = -1;
    qint64 received_ = 0;
    bool accepting_ = false;  // the headers of the final answer promise a usable body
    bool tooMuch_ = false;    // more bytes came than announced or than a book file can take
    QString refused_;         // why the body is not wanted, once the headers tell
    QString writeError_;
    QEventLoop loop_;
    // Besides the idle time-out, the whole transfer has a deadline: a base for the headers, and
    // once the size is known, the time the body takes at the slowest speed still accepted.
    bool pastDeadline_ = false;
    QTimer deadline_;
};

Transfer::Transfer(QNetworkReply& reply, QSaveFile& file, const DownloadProgress& progress,
                   const DownloadLimits& limits)
    : reply_(reply), file_(file), progress_(progress), limits_(limits) {
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, &loop_, [this] {
        pastDeadline_ = true;
        reply_.abort();
    });
    deadline_.start(limits_.baseDeadline);
    QObject::connect(&reply_, &QNetworkReply::metaDataChanged, &loop_,
                     [this] { headersArrived(); });
    QObject::connect(&reply_, &QNetworkReply::readyRead, &loop_, [this] { drain(); });
    QObject::connect(&reply_, &QNetworkReply::finished, &loop_, &QEventLoop::quit);
}

void Transfer::run() {
    if (!reply_.isFinished()) loop_.exec();
    drain();
    deadline_.stop();
}

void Transfer::headersArrived() {
    const int code = status();
    if (code >= 300 && code < 400) return;  // a redirect, followed by the client
    if (code < 200 || code >= 300) {
        refused_ = statusText();
    } else {
        bool numeric = false;
        announced_ = reply_.rawHeader("Content-Length").trimmed().toLongLong(&numeric);
        const QString refusal = sizeRefusal(numeric, announced_, limits_);
        if (refusal.isEmpty()) {
            deadline_.start(deadlineFor(announced_));
        } else {
            refused_ = refusal;
        }
    }
    accepting_ = refused_.isEmpty();
    if (!accepting_) reply_.abort();
}

void Transfer::drain() {
    while (accepting_ && writeError_.isEmpty() && reply_.bytesAvailable() > 0) {
        const QByteArray chunk = reply_.read(chunkSize);
        if (file_.write(chunk) != chunk.size()) {
            writeError_ = file_.errorString();
            reply_.abort();
            return;
        }
        received_ += chunk.size();
        if (received_ > limits_.maxBytes || received_ > announced_) {
            tooMuch_ = true;
            reply_.abort();
            return;
        }
        if (progress_) progress_(received_, announced_);
    }
}

std::chrono::milliseconds Transfer::deadlineFor(qint64 bytes) const {
    return limits_.baseDeadline +
           std::chrono::milliseconds(bytes * 1000 / limits_.slowestBytesPerSecond);
}

int Transfer::status() const {
    return reply_.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QString Transfer::statusText() const {
    return QStringLiteral("the server answered HTTP %1 %2")
        .arg(status())
        .arg(withoutControls(
            reply_.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().left(200)));
}

void Transfer::throwIfFailed(const QUrl& url, const QString& localPath,
                             std::chrono::milliseconds timeout) const {
    failIfStopped(url);
    failIfRedirectedAway(url);
    if (!writeError_.isEmpty()) failWriting("write", localPath, writeError_);
    failIfIncomplete(url, timeout);
}

// The transfer was aborted here: by the headers, by too many bytes or by the deadline.
void Transfer::failIfStopped(const QUrl& url) const {
    if (!refused_.isEmpty()) fail(url, refused_);
    if (tooMuch_)
        fail(url, QStringLiteral("more bytes arrived than the %1 announced").arg(announced_));
    if (pastDeadline_) {
        fail(url, QStringLiteral("the transfer did not end within %1 s (%2 of %3 bytes arrived)")
                      .arg(deadlineFor(std::max<qint64>(announced_, 0)).count() / 1000.0)
                      .arg(received_)
                      .arg(announced_));
    }
}

void Transfer::failIfRedirectedAway(const QUrl& url) const {
    if (reply_.error() == QNetworkReply::InsecureRedirectError ||
        reply_.error() == QNetworkReply::TooManyRedirectsError) {
        fail(url,
             QStringLiteral("the server sends the download on to %1; a download follows "
                            "redirects within its own server only")
                 .arg(withoutControls(QString::fromUtf8(reply_.rawHeader("Location")).left(500))));
    }
}

// The connection failed or went idle, or the body ended short of the announced size.
void Transfer::failIfIncomplete(const QUrl& url, std::chrono::milliseconds timeout) const {
    // Every abort of this side is told above: a cancel left is the client's idle time-out.
    if (reply_.error() == QNetworkReply::OperationCanceledError) {
        fail(url, QStringLiteral("no data for %1 s").arg(timeout.count() / 1000.0));
    }
    if (reply_.error() != QNetworkReply::NoError) fail(url, withoutControls(reply_.errorString()));
    if (!accepting_) fail(url, statusText());
    if (received_ != announced_) {
        fail(url, QStringLiteral("%1 of %2 bytes arrived").arg(received_).arg(announced_));
    }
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
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) failWriting("write", localPath, file.errorString());
    std::unique_ptr<QNetworkReply> reply(client.get(bookRequest(url, timeout)));
    reply->setReadBufferSize(readBufferSize);
    Transfer transfer(*reply, file, progress, limits);
    transfer.run();
    transfer.throwIfFailed(url, localPath, timeout);
    if (!file.commit()) failWriting("replace", localPath, file.errorString());
}

}  // namespace mailora
