#pragma once
// The postcode book of the data folder, read once and shared: the local runs and the candidates
// window use the same copy with its district index and its candidate search, and the book is
// read again only when its files changed on disk (a fresh download, another folder). Beside it,
// the store of today's postcodes of the data folder, opened once in the same way.

#include <QString>
#include <memory>

#include "engine/candidateSearch.h"
#include "engine/postcodeBook.h"
#include "today/todayStore.h"

namespace mailora {

class BookShelf {
  public:
    BookShelf();
    ~BookShelf();
    BookShelf(const BookShelf&) = delete;
    BookShelf& operator=(const BookShelf&) = delete;

    // The book of folder, read when the shelf holds none, another folder's or an older one; valid
    // until the next call. Throws Failure as readPostcodeBook does (badFileFormat for a damaged
    // book).
    const LoadedBook& book(const QString& folder);
    // The candidate search over the book of folder, made once for each book read. It stays valid
    // while its holder keeps it, also after the shelf took a fresher book. Throws as book().
    std::shared_ptr<const CandidateSearch> candidates(const QString& folder);

    // The store of today's postcodes in dataFolder, opened again only when another folder is
    // asked or the file changed (an import renames a new one over it); null when the folder has
    // none. It stays valid while its holder keeps it. Throws Failure for a damaged store.
    std::shared_ptr<today::TodayStore> todayStore(const QString& dataFolder);

  private:
    struct Shelved;
    std::shared_ptr<Shelved> shelved_;
    QString todayStamp_;
    std::shared_ptr<today::TodayStore> today_;
};

}  // namespace mailora
