#pragma once
// Fetches one file from the data download server without ever damaging the copy on disk: the
// body is streamed in chunks of at most 1024 bytes into a temporary file that replaces the
// target only when the server answered 2xx and the whole announced body arrived.

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

namespace mailora {

// Called after every chunk with the bytes received so far and the announced size.
using DownloadProgress = std::function<void(qint64 received, qint64 announced)>;

// The progress bar's value: received × 100 ÷ announced, rounded, at most 100.
int downloadPercent(qint64 received, qint64 announced);

// What a download takes: a generous bound of a real book's files, and the time the whole
// transfer may last, a base plus the announced size at the slowest accepted speed.
struct DownloadLimits {
    qint64 maxBytes = 20 * 1024 * 1024;
    std::chrono::milliseconds baseDeadline{60000};
    qint64 slowestBytesPerSecond = 16 * 1024;
};

// GETs url into localPath and returns when the file has been replaced. The event loop runs
// meanwhile, so windows stay responsive; redirects are followed within the url's server only.
// Throws Failure(failure::downloadFailed) on no connection, a dropped transfer, one idle for
// timeout or past its deadline, a redirect to another server, a status other than 2xx, a
// missing, non-numeric or zero "Content-length" header, a size beyond limits.maxBytes, or a body
// of another length; Failure(fileNotFound) when the target cannot be written.
void downloadFile(QNetworkAccessManager& client, const QUrl& url, const QString& localPath,
                  const DownloadProgress& progress = {},
                  std::chrono::milliseconds timeout = std::chrono::seconds(60),
                  const DownloadLimits& limits = {});

}  // namespace mailora
