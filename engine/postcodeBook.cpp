#include "engine/postcodeBook.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <utility>

#include "base/encoding.h"
#include "base/failure.h"
#include "engine/bookFields.h"
#include "engine/cleanup.h"

namespace mailora {
namespace {

std::string joinPath(const std::string& dir, const char* name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The whole file decoded from code page 949. CP949 trail bytes are never CR, so lines can be cut
// after decoding. Throws Failure(fileNotFound) for anything but a readable regular file.
Text readCp949File(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status))
        throw Failure(failure::fileNotFound, path + " is a folder, not a file");
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw Failure(failure::fileNotFound, path + " is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure(failure::fileNotFound, "cannot open " + path);
    std::string bytes;
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, in.gcount());
    if (in.bad() || !in.eof()) throw Failure(failure::fileNotFound, "cannot read " + path);
    return cp949ToUtf16(bytes);
}

// Cuts text into lines ending at CR LF or at a lone CR; a last line without an ending counts.
class LineReader {
  public:
    explicit LineReader(TextView text) : text_(text) {}

    std::optional<TextView> next() {
        if (pos_ >= text_.size()) return std::nullopt;
        size_t cr = text_.find(u'\r', pos_);
        if (cr == TextView::npos) cr = text_.size();
        TextView line = text_.substr(pos_, cr - pos_);
        pos_ = cr + 1;
        if (pos_ < text_.size() && text_[pos_] == u'\n' && cr < text_.size()) ++pos_;
        ++lineNumber_;
        return line;
    }

    // The 1-based number of the line next() returned last.
    int lineNumber() const { return lineNumber_; }

  private:
    TextView text_;
    size_t pos_ = 0;
    int lineNumber_ = 0;
};

// The decoder leaves U+FFFD where bytes are not code page 949; no character decodes to it.
bool decodedCleanly(TextView line) {
    return line.find(u'\uFFFD') == TextView::npos;
}

std::string undecodableLine(const std::string& path, int lineNumber) {
    return path + " line " + std::to_string(lineNumber) + " is not code page 949 text";
}

// A file whose lines end in LF alone reads as one line: that, not what is missing from it, is
// what the user has to mend.
bool linesEndInLfOnly(TextView text) {
    return text.find(u'\r') == TextView::npos && text.find(u'\n') != TextView::npos;
}

std::string lfOnlyLines(const std::string& path) {
    return path + " has lines ending in LF only; its lines must end in CR LF";
}

// The district index, and what is wrong with it when it is damaged.
struct IndexReading {
    DistrictIndex index;
    std::optional<std::string> damage;
    std::string path;
};

IndexReading readDistrictIndex(const std::string& dataDirectory) {
    const std::string path = joinPath(dataDirectory, indexFileName);
    Text text = readCp949File(path);
    IndexReading reading;
    reading.path = path;
    if (linesEndInLfOnly(text)) reading.damage = lfOnlyLines(path);
    LineReader reader(text);
    while (auto line = reader.next()) {
        if (reading.index.lineCount() == maxDistrictIndexLines)
            throw Failure(failure::limitExceeded, path + " has more than " +
                                                      std::to_string(maxDistrictIndexLines) +
                                                      " lines; the district index cannot hold it");
        if (!reading.damage && !decodedCleanly(*line))
            reading.damage = undecodableLine(path, reader.lineNumber());
        reading.index.lines.emplace_back(*line);
    }
    if (!reading.damage && reading.index.lineCount() == 0) reading.damage = path + " is empty";
    return reading;
}

struct BookHeader {
    Text dataVersion;
    Text dataDate;
};

BookHeader parseHeader(TextView header) {
    int p = instr(header, bookFieldSeparatorText);
    return {left(header, p - 1), mid(header, p + 1, 10)};
}

// One reading of the book file: its header at once, its records when asked for.
class BookFile {
  public:
    explicit BookFile(std::string path)
        : path_(std::move(path)), text_(readCp949File(path_)), reader_(text_) {
        const TextView line = reader_.next().value_or(TextView{});
        header_ = parseHeader(line);
        headerDecoded_ = decodedCleanly(line);
    }
    BookFile(const BookFile&) = delete;
    BookFile& operator=(const BookFile&) = delete;

    const BookHeader& header() const { return header_; }

    // Stores the header fields and the records up to the end marker in book. Returns what is
    // wrong when the book is damaged: a line that does not decode, end of file before a marker
    // line, or no record before it.
    std::optional<std::string> readInto(PostcodeBook& book) {
        if (linesEndInLfOnly(text_)) return lfOnlyLines(path_);
        if (!headerDecoded_) return undecodableLine(path_, 1);
        book.dataVersion = header_.dataVersion;
        book.dataDate = header_.dataDate;
        book.records.reserve(60000);
        while (auto line = reader_.next()) {
            if (book.count() == maxStoredBookLines)
                throw Failure(failure::limitExceeded,
                              path_ + " has more than " + std::to_string(maxStoredBookLines - 1) +
                                  " records; the postcode book cannot hold it");
            if (!decodedCleanly(*line)) return undecodableLine(path_, reader_.lineNumber());
            Text record = bookRecordOf(*line);
            if (contains(record, u"ADDRIX")) {  // the marker is not a record
                if (book.count() == 0) return path_ + " has no record before its end-marker line";
                return std::nullopt;
            }
            book.records.push_back(std::move(record));
        }
        return path_ + " has no end-marker line (a line containing ADDRIX)";
    }

  private:
    std::string path_;
    Text text_;
    LineReader reader_;  // reads text_
    BookHeader header_;
    bool headerDecoded_ = true;
};

// The district field of a record: its third, after the postcode and the province.
TextView districtOf(TextView record) {
    const size_t first = record.find(bookFieldSeparator);
    if (first == TextView::npos) return {};
    const size_t second = record.find(bookFieldSeparator, first + 1);
    if (second == TextView::npos) return {};
    const size_t third = record.find(bookFieldSeparator, second + 1);
    return record.substr(second + 1, third == TextView::npos ? TextView::npos : third - second - 1);
}

// The first index line whose district no record holds (a city's district may stand before its
// own district, "천안시 동남구"): a book cut short before its end marker was appended has lost
// the districts past the cut. Its number and the district, or nullopt.
std::optional<std::pair<int, Text>> districtWithoutRecord(const DistrictIndex& index,
                                                          const PostcodeBook& book) {
    std::set<Text> districts;
    for (const Text& record : book.records) districts.emplace(districtOf(record));
    for (int i = 1; i <= index.lineCount(); ++i) {
        const TextView line = index.line(i);
        const size_t comma = line.rfind(u',');
        if (comma == TextView::npos) continue;
        const Text district = bookRecordOf(line.substr(comma + 1));
        if (district.empty()) continue;
        // The names that start with the district's follow it in order.
        bool held = false;
        for (auto it = districts.lower_bound(district);
             !held && it != districts.end() && it->starts_with(district); ++it)
            held = *it == district || it->starts_with(district + u" ");
        if (!held) return std::pair(i, district);
    }
    return std::nullopt;
}

// Reads the records into loaded.book. Returns what is wrong when the files are damaged: the
// index's damage first, as it was read first, else the book's, else an index line whose district
// the book does not hold.
std::optional<std::string> readSoundBook(BookFile& file, const IndexReading& index,
                                         LoadedBook& loaded) {
    loaded.index = index.index;
    if (index.damage) return index.damage;
    if (auto damage = file.readInto(loaded.book)) return damage;
    if (const auto missing = districtWithoutRecord(loaded.index, loaded.book))
        return index.path + " line " + std::to_string(missing->first) + " names the district " +
               utf16ToUtf8(missing->second) + ", of which " + std::string(bookFileName) +
               " holds no record: the book is cut short";
    return std::nullopt;
}

BookLoadResult damaged(TextView siteAddress, std::string damage) {
    BookLoadResult result;
    result.outcome = BookLoadResult::Outcome::damaged;
    result.message = damagedBookMessage(siteAddress);
    result.damage = std::move(damage);
    return result;
}

}  // namespace

Text bookRecordOf(TextView line) {
    return normalizeBookLine(trimSpaces(upperCase(line)));
}

Text dataChangedMessage(TextView serviceDataDate) {
    return u"\r" + Text(serviceDataDate) + u"일자로 우편번호가 변경되었습니다. " + u"\r\r" +
           u"새로 받은 우편번호부도 아직 그 날짜의 것이 아닙니다.      " + u"\r\r" +
           u"잠시 후 다시 검색하시면 프로그램이 우편번호부를 다시 받습니다." + u"\r";
}

Text damagedBookMessage(TextView siteAddress) {
    return Text(u" 우편번호부 파일이 손상되었습니다.") + u"\r\r" +
           u" 데이터 폴더의 Addrix.txt와 Addrix.ini를 지우고 프로그램을 다시 시작하면      " +
           u"\r\r" + u" 프로그램이 우편번호부를 새로 설치합니다.    " + u"\r\r\r" +
           u" 도움이 필요하시면 홈페이지를 찾아 주세요" + u"\r\r" + u" " + Text(siteAddress) +
           u"\r";
}

bool isReadableDataDate(TextView date) {
    bool blank = true;
    for (char16_t c : date) {
        if (c < u' ' || c == u'\x7F' || c == u'\uFFFD') return false;
        if (c != u' ' && c != u'\u3000') blank = false;
    }
    return !blank;
}

BookLoadResult loadPostcodeBook(const BookLoadRequest& request) {
    BookLoadResult result;
    std::string folder = request.dataDirectory;
    std::optional<IndexReading> index(std::in_place, readDistrictIndex(folder));
    std::optional<BookFile> file(std::in_place, joinPath(folder, bookFileName));

    if (isReadableDataDate(request.serviceDataDate) &&
        file->header().dataDate != request.serviceDataDate) {
        {
            // The caption comes back even when a download fails.
            struct CaptionGuard {
                const BookLoadRequest& r;
                Text saved;
                ~CaptionGuard() {
                    if (r.setCaption) r.setCaption(saved);
                }
            } guard{request, request.caption ? request.caption() : Text()};
            if (request.setCaption) request.setCaption(u"우편번호부 다운로드 중...");
            if (!request.downloadBook)
                throw Failure(failure::fileNotFound, "no download operation for the postcode book");
            folder = request.downloadBook();
        }
        index.emplace(readDistrictIndex(folder));
        file.emplace(joinPath(folder, bookFileName));
        if (file->header().dataDate != request.serviceDataDate) {
            result.outcome = BookLoadResult::Outcome::dataChanged;
            result.title = dataChangedTitle;
            result.message = dataChangedMessage(request.serviceDataDate);
            return result;
        }
    }

    if (auto damage = readSoundBook(*file, *index, result.loaded))
        return damaged(request.siteAddress, std::move(*damage));
    return result;
}

LoadedBook readPostcodeBook(const std::string& dataDirectory) {
    LoadedBook loaded;
    const IndexReading index = readDistrictIndex(dataDirectory);
    BookFile file(joinPath(dataDirectory, bookFileName));
    if (auto damage = readSoundBook(file, index, loaded))
        throw Failure(failure::badFileFormat,
                      "the postcode book in " + dataDirectory + " is damaged: " + *damage);
    return loaded;
}

}  // namespace mailora
