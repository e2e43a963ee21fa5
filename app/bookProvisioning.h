#pragma once
// Puts the postcode book (Addrix.txt and Addrix.ini) into the data directory when the book is
// missing: the copy the program ships when there is one, else both files from the data download
// server, with the progress shown.

#include <QString>
#include <QUrl>
#include <functional>

#include "service/download.h"

namespace mailora {

// Fetches url into localPath, replacing it only once the whole body arrived; throws Failure.
using FileFetcher = std::function<void(const QUrl& url, const QString& localPath,
                                       const DownloadProgress& progress)>;

// The fetcher every front end downloads with: over a network access manager of its own, made on
// the calling thread and kept while a copy of the fetcher is.
FileFetcher networkFetcher();

// What the download shows: the bar (shown, percent, hidden) and the caption.
struct ProvisioningView {
    std::function<void(bool shown)> showProgress;
    std::function<void(int percent)> setProgress;
    std::function<void(const QString& caption)> setCaption;
};

struct BookProvisioning {
    QString dataDirectory;
    QString shippedBookDirectory;  // empty when the program ships no book
    QString downloadServer;        // base address; /addrix/addrix.* are appended
    FileFetcher fetch;
    ProvisioningView view;
};

enum class BookSource { present, installed, downloaded };

inline constexpr char16_t downloadCaption[] = u"우편번호부 다운로드 중...";

// With Addrix.txt present nothing happens. Throws Failure when the folder cannot be made, the
// shipped copy cannot be installed, or a download fails or brings no sound book; a file already
// there stays as it was.
BookSource provisionBook(const BookProvisioning& provisioning);

}  // namespace mailora
