#pragma once
// The files an import reads: a zip as Korea Post ships it (its text entries) or an unpacked text
// file, each read line by line as UTF-8 whatever its encoding (UTF-8 with or without a byte-order
// mark, or code page 949, told from the bytes) and line ending (LF or CR LF).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mailora::today {

// One text file to read: a file on disk, or an entry of a zip on disk.
struct InputFile {
    std::string path;        // the file on disk
    std::string entry;       // the zip's entry name (UTF-8); empty for a text file
    std::uint64_t size = 0;  // uncompressed bytes
    int mtimeDate = 0;       // the file's or entry's modification day, YYYYMMDD; 0 when unknown

    // "zipcode_DB.zip:서울특별시.txt" or the path.
    std::string displayName() const;
    // The file's own name: the entry's, else the path's last part.
    std::string baseName() const;
};

// The text files of path: a zip's .txt entries (a zip that cannot be read, or holds no text file,
// is refused), else the file itself. Throws Refusal.
std::vector<InputFile> listInputFiles(const std::string& path);

// Reads an input file's lines as UTF-8, without the line ending.
class LineReader {
  public:
    explicit LineReader(const InputFile& file);  // throws Refusal
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line; false at the end. Throws Refusal when the file cannot be read to its end
    // (a damaged or truncated zip entry).
    bool next(std::string& line);
    // 1-based number of the line last returned.
    long lineNumber() const { return line_; }
    bool isCp949() const { return cp949_; }
    std::uint64_t bytesRead() const { return consumed_; }

  private:
    class Source;
    bool fill();

    const InputFile& file_;
    std::unique_ptr<Source> source_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool eof_ = false;
    bool cp949_ = false;
    long line_ = 0;
    std::uint64_t consumed_ = 0;
};

// Whether bytes are valid UTF-8; a sequence cut short at the very end counts as valid.
bool looksLikeUtf8(const char* data, std::size_t size);

}  // namespace mailora::today
