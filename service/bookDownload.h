#pragma once
// Fetches a fresh postcode book (Addrix.ini and Addrix.txt) from the data download server without
// ever leaving a bad or half book behind: both files go to temporary files in the target folder,
// are read as a book, and replace the old pair, each by a rename, only when they are sound.

#include <QString>
#include <QUrl>
#include <functional>

#include "service/download.h"

namespace mailora {

// Fetches url into localPath; throws Failure when it cannot.
using BookFileFetch = std::function<void(const QUrl& url, const QString& localPath,
                                         const DownloadProgress& progress)>;

struct BookDownload {
    QString server;            // base address; /addrix/addrix.ini and /addrix/addrix.txt follow
    QString targetDirectory;   // made when missing
    QString expectedDataDate;  // the date the service announced; empty takes any sound book
    BookFileFetch fetch;
    DownloadProgress progress;  // after every chunk of either file
};

enum class BookDownloadResult {
    replaced,   // the target folder holds the fresh book
    otherDate,  // a sound book, but of another date: the old one was kept
};

// Throws Failure(downloadFailed) saying why when a file does not arrive or the two files are not
// a sound book, and Failure(fileNotFound) when the folder cannot be made or written; the old book
// is then kept as it was.
BookDownloadResult downloadBook(const BookDownload& download);

}  // namespace mailora
