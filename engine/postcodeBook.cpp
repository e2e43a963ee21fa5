#include "engine/postcodeBook.h"

#include <fstream>
#include <optional>
#include <utility>

#include "engine/cleanup.h"
#include "engine/encoding.h"
#include "engine/failure.h"

namespace mailora {
namespace {

std::string joinPath(const std::string& dir, const char* name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// The whole file decoded from code page 949. CP949 trail bytes are never CR, so lines can be cut
// after decoding.
Text readCp949File(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw Failure(failure::fileNotFound, "cannot open " + path);
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw Failure(failure::fileNotFound, "cannot read " + path);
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
        return line;
    }

  private:
    TextView text_;
    size_t pos_ = 0;
};

DistrictIndex readDistrictIndex(const std::string& dataDirectory) {
    const std::string path = joinPath(dataDirectory, indexFileName);
    Text text = readCp949File(path);
    DistrictIndex index;
    LineReader reader(text);
    while (auto line = reader.next()) {
        if (index.lineCount() == maxDistrictIndexLines)
            throw Failure(failure::limitExceeded, path + " has more than " +
                                                      std::to_string(maxDistrictIndexLines) +
                                                      " lines; the district index cannot hold it");
        index.lines.emplace_back(*line);
    }
    return index;
}

struct BookHeader {
    Text dataVersion;
    Text dataDate;
};

BookHeader parseHeader(TextView header) {
    int p = instr(header, u"^");
    return {left(header, p - 1), mid(header, p + 1, 10)};
}

// One reading of the book file: its header at once, its records when asked for.
class BookFile {
  public:
    explicit BookFile(std::string path)
        : path_(std::move(path)),
          text_(readCp949File(path_)),
          reader_(text_),
          header_(parseHeader(reader_.next().value_or(TextView{}))) {}
    BookFile(const BookFile&) = delete;
    BookFile& operator=(const BookFile&) = delete;

    const BookHeader& header() const { return header_; }

    // Stores the header fields and the records up to the end marker in book. Returns false when
    // end of file came before a marker line.
    bool readInto(PostcodeBook& book) {
        book.dataVersion = header_.dataVersion;
        book.dataDate = header_.dataDate;
        book.records.reserve(60000);
        while (auto line = reader_.next()) {
            if (book.count() == maxStoredBookLines)
                throw Failure(failure::limitExceeded,
                              path_ + " has more than " + std::to_string(maxStoredBookLines - 1) +
                                  " records; the postcode book cannot hold it");
            Text record = bookRecordOf(*line);
            if (contains(record, u"ADDRIX")) return true;  // the marker is not a record
            book.records.push_back(std::move(record));
        }
        return false;
    }

  private:
    std::string path_;
    Text text_;
    LineReader reader_;  // reads text_
    BookHeader header_;
};

// Reads the records into loaded.book. False when the files are damaged: the book has no end
// marker or the district index is empty.
bool readSoundBook(BookFile& file, LoadedBook& loaded) {
    return file.readInto(loaded.book) && loaded.index.lineCount() > 0;
}

BookLoadResult damaged(TextView siteAddress) {
    BookLoadResult result;
    result.outcome = BookLoadResult::Outcome::damaged;
    result.message = damagedBookMessage(siteAddress);
    return result;
}

}  // namespace

Text bookRecordOf(TextView line) {
    return normalizeBookLine(trimSpaces(upperCase(line)));
}

Text dataChangedMessage(TextView serviceDataDate) {
    return u"\r" + Text(serviceDataDate) + u"일자로 우편번호가 변경되었습니다. " + u"\r\r" +
           u"Addrix(우편번호검색기)를 실행하고 [도움말]-[업데이트확인]에서      " + u"\r\r" +
           u"새 우편번호를 다운받은 후 사용하시기 바랍니다." + u"\r";
}

Text damagedBookMessage(TextView siteAddress) {
    return Text(u" 우편번호부 파일이 손상되었습니다.") + u"\r\r" +
           u" 바탕화면에서 Addrix(빨간편지봉투와 돋보기가 있는 아이콘)를      " + u"\r\r" +
           u" 실행하고 [도움말]-[업데이트확인]-[지금 업데이트] 후 사용하세요.    " + u"\r\r\r" +
           u" 만약, 바탕화면에 Addrix가 없다면 홈페이지에서 설치하세요" + u"\r\r" + u" " +
           Text(siteAddress) + u"\r";
}

BookLoadResult loadPostcodeBook(const BookLoadRequest& request) {
    BookLoadResult result;
    result.loaded.index = readDistrictIndex(request.dataDirectory);

    const std::string bookPath = joinPath(request.dataDirectory, bookFileName);
    std::optional<BookFile> file(std::in_place, bookPath);

    if (file->header().dataDate != request.serviceDataDate) {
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
            if (!request.download)
                throw Failure(failure::fileNotFound, "no download operation for the postcode book");
            request.download(request.downloadServer + "/addrix/addrix.ini",
                             joinPath(request.dataDirectory, indexFileName));
            request.download(request.downloadServer + "/addrix/addrix.txt", bookPath);
        }
        file.emplace(bookPath);
        if (file->header().dataDate != request.serviceDataDate) {
            result.outcome = BookLoadResult::Outcome::dataChanged;
            result.title = dataChangedTitle;
            result.message = dataChangedMessage(request.serviceDataDate);
            return result;
        }
    }

    if (!readSoundBook(*file, result.loaded)) return damaged(request.siteAddress);
    return result;
}

LoadedBook readPostcodeBook(const std::string& dataDirectory) {
    LoadedBook loaded;
    loaded.index = readDistrictIndex(dataDirectory);
    BookFile file(joinPath(dataDirectory, bookFileName));
    if (!readSoundBook(file, loaded))
        throw Failure(failure::badFileFormat,
                      "the postcode book in " + dataDirectory +
                          " is damaged (no end-marker line, or an empty district index)");
    return loaded;
}

}  // namespace mailora
