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

// GETs url into localPath and returns when the file has been replaced. The event loop runs
// meanwhile, so windows stay responsive. Throws Failure(failure::downloadFailed) on no connection, a
// dropped or timed-out transfer, a status other than 2xx, a missing, non-numeric or zero
// "Content-length" header, or a body of another length; Failure(fileNotFound) when the target
// cannot be written.
void downloadFile(QNetworkAccessManager& client, const QUrl& url, const QString& localPath,
                  const DownloadProgress& progress = {},
                  std::chrono::milliseconds timeout = std::chrono::seconds(60));

}  // namespace mailora
