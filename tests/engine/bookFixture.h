#pragma once
// Small postcode books for tests: written to a temporary folder in code page 949, or built in
// memory the way the loader stores records.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/postcodeBook.h"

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

// The real whole-country books beside the repository.
std::string realBookDir(const char* name = "book-2015");

}  // namespace mailora::testing
