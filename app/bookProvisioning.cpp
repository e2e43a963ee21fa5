/*
 * Makes sure the data folder holds a postcode book, trying the cheapest source first: a book
 * already there, then the shipped pair of files, then a download. Presence is judged by the book
 * file alone, which is why the shipped index is put in place before the book. Shipped files reach
 * their final names only by a rename. The download reports to the view through callbacks, each of
 * which may be left empty.
 */
#include "app/bookProvisioning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <filesystem>
#include <memory>
#include <system_error>

#include "base/failure.h"
#include "engine/postcodeBook.h"
#include "service/bookDownload.h"

namespace mailora {
namespace {

// Follows symbolic links, so a link to a regular file counts, while a folder of that name or a
// dangling link does not.
bool isFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

// Copies beside the target first, so that a failed copy leaves the target as it was.
void install(const QString& from, const QString& to) {
    const QString partial = to + QStringLiteral(".part");
    // QFile::copy refuses an existing target, so a partial file left by an interrupted run would
    // block each later attempt.
    QFile::remove(partial);
    if (!QFile::copy(from, partial)) {
        throw Failure(failure::fileNotFound,
                      "cannot copy " + from.toStdString() + " to " + to.toStdString());
    }
    // The copy takes over the permissions of its source, which may be read-only; the owner must be
    // able to write the installed file.
    QFile::setPermissions(
        partial, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename(2) replaces the target in one step; QFile::rename would refuse an existing one.
    std::error_code error;
    std::filesystem::rename(partial.toStdString(), to.toStdString(), error);
    if (error) {
        QFile::remove(partial);
        throw Failure(failure::fileNotFound, "cannot write " + to.toStdString());
    }
}

}  // namespace

// The lambda holds the manager by shared pointer: copies of the fetcher share one manager, which
// goes when the last copy does.
FileFetcher networkFetcher() {
    auto network = std::make_shared<QNetworkAccessManager>();
    return [network](const QUrl& url, const QString& local, const DownloadProgress& progress) {
        downloadFile(*network, url, local, progress);
    };
}

BookSource provisionBook(const BookProvisioning& p) {
    const QDir folder(p.dataDirectory);
    const QString book = folder.filePath(QString::fromLatin1(bookFileName));
    const QString index = folder.filePath(QString::fromLatin1(indexFileName));
    if (isFile(book)) return BookSource::present;
    if (!QDir().mkpath(p.dataDirectory)) {
        throw Failure(failure::fileNotFound,
                      "cannot create the data folder " + p.dataDirectory.toStdString());
    }

    if (!p.shippedBookDirectory.isEmpty()) {
        const QDir shipped(p.shippedBookDirectory);
        const QString shippedBook = shipped.filePath(QString::fromLatin1(bookFileName));
        const QString shippedIndex = shipped.filePath(QString::fromLatin1(indexFileName));
        // Both files are required; when one of them is missing, neither is installed and the
        // download below supplies the pair.
        if (isFile(shippedBook) && isFile(shippedIndex)) {
            // The index goes first. If installing the book then fails, the book is still missing
            // and the next call tries again; the other way round, that call would find the book
            // and stop without an index.
            install(shippedIndex, index);
            install(shippedBook, book);
            return BookSource::installed;
        }
    }

    const ProvisioningView& v = p.view;
    if (v.setCaption) v.setCaption(QString::fromUtf16(downloadCaption));
    auto progress = [&](qint64 received, qint64 announced) {
        if (v.setProgress) v.setProgress(downloadPercent(received, announced));
    };
    // Hides the bar on every way out, including an exception from p.fetch, which skips the hiding
    // at the end of fetch. After a normal download it merely hides the bar once more.
    struct BarGuard {
        const ProvisioningView& v;
        ~BarGuard() {
            if (v.showProgress) v.showProgress(false);
        }
    } guard{v};
    // The bar shows each file's transfer: it starts afresh when the second one begins.
    auto fetch = [&](const QUrl& url, const QString& local, const DownloadProgress& each) {
        if (v.setProgress) v.setProgress(0);
        if (v.showProgress) v.showProgress(true);
        // Called without a test, unlike the view's callbacks, so p.fetch must be set whenever a
        // download can become necessary.
        p.fetch(url, local, each);
        if (v.showProgress) v.showProgress(false);
    };
    downloadBook({.server = p.downloadServer,
                  .targetDirectory = p.dataDirectory,
                  .expectedDataDate = {},
                  .fetch = fetch,
                  .progress = progress});
    return BookSource::downloaded;
}

}  // namespace mailora
