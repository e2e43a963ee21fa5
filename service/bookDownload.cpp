#include "service/bookDownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

#include "base/failure.h"
#include "engine/postcodeBook.h"

namespace mailora {
namespace {

// The failure says that the old book stays, when there is one.
[[noreturn]] void kept(const QString& folder, const std::string& why) {
    const bool old = QFileInfo(QDir(folder).filePath(QString::fromLatin1(bookFileName))).isFile();
    throw Failure(failure::downloadFailed,
                  old ? why + "; the postcode book in " + folder.toStdString() + " was kept" : why);
}

// rename(2) replaces the target in one step; QFile::rename would refuse an existing one.
bool moveOver(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(from.toStdString(), to.toStdString(), error);
    return !error;
}

// A hard link where the folder allows one, else a copy.
bool keepCopy(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::create_hard_link(from.toStdString(), to.toStdString(), error);
    return !error || QFile::copy(from, to);
}

}  // namespace

BookDownloadResult downloadBook(const BookDownload& d) {
    if (!QDir().mkpath(d.targetDirectory)) {
        throw Failure(failure::fileNotFound,
                      "cannot create the data folder " + d.targetDirectory.toStdString());
    }
    const QDir target(d.targetDirectory);
    QTemporaryDir fresh(target.filePath(QStringLiteral(".download-XXXXXX")));
    if (!fresh.isValid()) {
        throw Failure(failure::fileNotFound, "cannot write in " + d.targetDirectory.toStdString() +
                                                 ": " + fresh.errorString().toStdString());
    }
    const QString server = d.server.endsWith(QLatin1Char('/')) ? d.server.chopped(1) : d.server;
    const QString names[] = {QString::fromLatin1(indexFileName), QString::fromLatin1(bookFileName)};
    const QString paths[] = {QStringLiteral("/addrix/addrix.ini"),
                             QStringLiteral("/addrix/addrix.txt")};
    try {
        for (int i = 0; i < 2; ++i)
            d.fetch(QUrl(server + paths[i]), fresh.filePath(names[i]), d.progress);
    } catch (const Failure& f) {
        if (f.code() != failure::downloadFailed) throw;
        kept(d.targetDirectory, f.description());
    }

    LoadedBook book;
    try {
        book = readPostcodeBook(fresh.path().toStdString());
    } catch (const Failure& f) {
        kept(d.targetDirectory,
             "the downloaded files are no postcode book (" + f.description() + ")");
    }
    if (!d.expectedDataDate.isEmpty() &&
        book.book.dataDate != d.expectedDataDate.toStdU16String()) {
        return BookDownloadResult::otherDate;
    }

    for (const QString& name : names) {
        QFile::setPermissions(fresh.filePath(name), QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ReadGroup | QFile::ReadOther);
    }
    // A link to the old index stays in the temporary folder until the book is in place, so that
    // a failing second rename can bring the old pair back; each rename replaces its file in one
    // step, so a reader never finds a file missing.
    const QString index = target.filePath(names[0]);
    const QString oldIndex = fresh.filePath(QStringLiteral("old.ini"));
    const bool hadIndex = QFileInfo::exists(index) && keepCopy(index, oldIndex);
    if (!moveOver(fresh.filePath(names[0]), index))
        kept(d.targetDirectory, "cannot write " + index.toStdString());
    const QString bookPath = target.filePath(names[1]);
    if (!moveOver(fresh.filePath(names[1]), bookPath)) {
        if (hadIndex)
            moveOver(oldIndex, index);
        else
            QFile::remove(index);
        kept(d.targetDirectory, "cannot write " + bookPath.toStdString());
    }
    return BookDownloadResult::replaced;
}

}  // namespace mailora
