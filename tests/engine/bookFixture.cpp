/*
 * Builds the postcode books that engine tests match against. Record lines become a book in memory,
 * with a district index, a search index and a context set up on top of it, while the real books
 * are read from the data folder and shared by later callers.
 */
#include "tests/engine/bookFixture.h"

#include <fstream>
#include <random>
#include <string_view>
#include <utility>

#include "base/encoding.h"

namespace mailora::testing {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("mailora-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // A destructor must not throw, so a failed removal only fills ec and the folder stays behind.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void writeCp949Lines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                     const std::string& eol) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << utf16ToCp949(utf8ToUtf16(line)) << eol;
}

PostcodeBook bookOf(const std::vector<std::u16string>& records) {
    PostcodeBook book;
    for (const auto& r : records) book.records.push_back(bookRecordOf(r));
    return book;
}

namespace {

LoadedBook loadedOf(const std::vector<std::u16string>& records,
                    std::vector<std::u16string> districtIndex) {
    LoadedBook loaded;
    loaded.book = bookOf(records);
    loaded.index.lines = std::move(districtIndex);
    return loaded;
}

}  // namespace

// Members are built in declaration order: loaded first, then index from its book, then context
// from both. Moving the fields in the struct would use unbuilt ones.
BookContext::BookContext(const std::vector<std::u16string>& records,
                         std::vector<std::u16string> districtIndex)
    : loaded(loadedOf(records, std::move(districtIndex))),
      index(loaded.book),
      context(loaded, index) {}

std::string realBookDir(const char* name) {
    return std::string(MAILORA_DATA_DIR) + "/" + name;
}

RealBook& realBook(const char* folder) {
    // The first call reads both books, whichever is asked for. Names other than book-2013 get the
    // 2015 one.
    static RealBook book2015("book-2015");
    static RealBook book2013("book-2013");
    return std::string_view(folder) == "book-2013" ? book2013 : book2015;
}

}  // namespace mailora::testing
