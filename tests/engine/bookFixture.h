#pragma once
// Small postcode books for tests: written to a temporary folder in code page 949, or built in
// memory the way the loader stores records, with a search context to match against.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/bookSearch.h"
#include "engine/postcodeBook.h"
#include "engine/searchContext.h"

namespace mailora::testing {

// A fresh, empty temporary folder removed when the object goes away.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// Writes lines (UTF-8 in the source) as a code page 949 file, each line ended by eol.
void writeCp949Lines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                     const std::string& eol = "\r\n");

// A book in memory from record lines, stored as the loader stores them.
PostcodeBook bookOf(const std::vector<std::u16string>& records);

// A book in memory with its district index lines, the index over the book and a context to match
// against. The context refers to the book, so the object stays where it was made.
struct BookContext {
    explicit BookContext(const std::vector<std::u16string>& records,
                         std::vector<std::u16string> districtIndex = {});
    BookContext(const BookContext&) = delete;
    BookContext& operator=(const BookContext&) = delete;

    LoadedBook loaded;
    BookIndex index;
    SearchContext context;
};

// The real whole-country books beside the repository.
std::string realBookDir(const char* name = "book-2015");

// A real book with its index, read once per test run and folder ("book-2015", "book-2013").
struct RealBook {
    explicit RealBook(const char* folder)
        : loaded(readPostcodeBook(realBookDir(folder))), index(loaded.book) {}
    RealBook(const RealBook&) = delete;
    RealBook& operator=(const RealBook&) = delete;

    LoadedBook loaded;
    BookIndex index;
};
RealBook& realBook(const char* folder = "book-2015");

}  // namespace mailora::testing
