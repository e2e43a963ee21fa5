/*
 * Keeps at most one postcode book and one store of today's postcodes in memory. Each request works
 * out a stamp from path, size and modification time and reuses what is held while the stamp
 * matches. Results handed out as shared pointers outlive a replacement, whereas the reference from
 * book does not. There is no locking, so calls must not overlap.
 */
#include "app/bookShelf.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace mailora {
namespace {

// The folder with the size and time of both files: a book replaced on disk changes it.
QString stampOf(const QString& folder) {
    // Cleaning makes "/data/" and "/data" give the same stamp, so the spelling of the folder
    // causes no second reading.
    QString stamp = QDir::cleanPath(folder);
    for (const char* name : {bookFileName, indexFileName}) {
        const QFileInfo file(QDir(folder).filePath(QString::fromLatin1(name)));
        stamp += QLatin1Char('|') + QString::number(file.size()) + QLatin1Char('|') +
                 file.lastModified().toString(Qt::ISODateWithMs);
    }
    return stamp;
}

// An empty result means that there is no file, which todayStore uses to tell a missing store from
// a changed one.
QString fileStamp(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists()) return {};
    return path + QLatin1Char('|') + QString::number(file.size()) + QLatin1Char('|') +
           file.lastModified().toString(Qt::ISODateWithMs);
}

}  // namespace

// One reading of the book together with the search built over it. candidates is declared after
// loaded and so is destroyed before the book it was made from.
struct BookShelf::Shelved {
    QString stamp;
    LoadedBook loaded;
    std::unique_ptr<CandidateSearch> candidates;
};

BookShelf::BookShelf() = default;
BookShelf::~BookShelf() = default;

const LoadedBook& BookShelf::book(const QString& folder) {
    const QString stamp = stampOf(folder);
    if (shelved_ && shelved_->stamp == stamp) return shelved_->loaded;
    // A window may still hold the search over the older book: that one goes with its holder.
    shelved_.reset();
    auto fresh = std::make_shared<Shelved>();
    // The stamp was taken before this reading: files replaced meanwhile no longer match it, and
    // the next call reads them again. If reading throws, the shelf stays empty and the next call
    // starts afresh.
    fresh->loaded = readPostcodeBook(folder.toStdString());
    fresh->stamp = stamp;
    shelved_ = std::move(fresh);
    return shelved_->loaded;
}

std::shared_ptr<const CandidateSearch> BookShelf::candidates(const QString& folder) {
    book(folder);
    if (!shelved_->candidates)
        shelved_->candidates = std::make_unique<CandidateSearch>(shelved_->loaded.book);
    // Points at the search but shares ownership of the whole Shelved, so the book stays alive as
    // long as a holder keeps the search.
    return {shelved_, shelved_->candidates.get()};
}

std::shared_ptr<today::TodayStore> BookShelf::todayStore(const QString& dataFolder) {
    const QString path = QString::fromStdString(today::storePath(dataFolder.toStdString()));
    const QString stamp = fileStamp(QDir::cleanPath(path));
    // An unchanged empty stamp means that the file is still missing, and null is returned without
    // trying to open it.
    if (stamp == todayStamp_ && (today_ || stamp.isEmpty())) return today_;
    // Both are cleared before opening, so a store that throws is tried again on the next call.
    today_.reset();
    todayStamp_.clear();
    if (!stamp.isEmpty()) today_ = today::TodayStore::open(dataFolder.toStdString());
    todayStamp_ = stamp;
    return today_;
}

}  // namespace mailora
