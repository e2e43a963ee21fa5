/*
 * Lists the text files behind a path, either the file itself or a zip's .txt entries, and hands
 * out their lines as UTF-8. listInputFiles produces the InputFile records, and a LineReader built
 * on one opens it through its Source, which hides whether the bytes come from disk or from a zip.
 * The encoding is settled once, from the first bytes read. After that, next() cuts lines out of a
 * buffer that fill() tops up whenever no full line is left. Input that cannot be opened or read
 * ends in a Refusal naming the file.
 */
#include "today/inputFiles.h"

#include <zip.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/encoding.h"
#include "today/refusal.h"

namespace mailora::today {
namespace {

// The least free room fill() offers to a read, 1 MiB; the buffer starts at twice this.
constexpr std::size_t chunkSize = 1 << 20;

// Packs the local calendar day into one number, so 5 January 2024 becomes 2024 * 10000 + 1 * 100 +
// 5 = 20240105. A time of 0 or less counts as unknown.
int dateOf(std::time_t t) {
    std::tm tm{};
    if (t <= 0 || !localtime_r(&t, &tm)) return 0;
    return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

std::string lastPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool endsWithTxt(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".txt";
}

// Zips made on Korean Windows name their entries in code page 949.
std::string entryNameUtf8(const char* raw) {
    const std::size_t n = std::strlen(raw);
    // Plain ASCII names pass this test too, so conversion is left for names whose bytes do not fit
    // UTF-8.
    if (looksLikeUtf8(raw, n)) return raw;
    return utf16ToUtf8(cp949ToUtf16(std::string_view(raw, n)));
}

struct ZipCloser {
    // Discarding closes the archive without writing anything back, which suits one opened for
    // reading.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

ZipHandle openZip(const std::string& path, int& error) {
    // ZIP_CHECKCONS adds consistency checks on opening; on failure the handle is null and error
    // holds libzip's code.
    return ZipHandle(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
}

bool isZipFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char magic[4] = {};
    const std::size_t n = std::fread(magic, 1, 4, f);
    std::fclose(f);
    // PK 3 begins a zip's first entry, PK 5 a zip with no entries. The latter counts as a zip as
    // well, so it is refused for lacking a .txt instead of being read as text.
    return n == 4 && magic[0] == 'P' && magic[1] == 'K' && (magic[2] == 3 || magic[2] == 5);
}

}  // namespace

std::string InputFile::displayName() const {
    return entry.empty() ? path : lastPart(path) + ":" + entry;
}

std::string InputFile::baseName() const {
    return lastPart(entry.empty() ? path : entry);
}

bool looksLikeUtf8(const char* data, std::size_t size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    while (i < size) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte tells how many continuation bytes (10xxxxxx) must follow: 0xEA, common in
        // Korean text, asks for two. C0, C1 and anything above F4 never start a character.
        int more = 0;
        if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return false;
        for (int k = 1; k <= more; ++k) {
            if (i + k >= size) return true;  // cut by the sample's end
            if ((p[i + k] & 0xC0) != 0x80) return false;
        }
        i += more + 1;
    }
    return true;
}

std::vector<InputFile> listInputFiles(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw refusalAt(path, 0, "파일을 열 수 없습니다");
    if (!isZipFile(path))
        return {InputFile{path, {}, static_cast<std::uint64_t>(st.st_size), dateOf(st.st_mtime)}};

    int error = 0;
    ZipHandle zip = openZip(path, error);
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw refusalAt(path, 0, "압축 파일이 손상되었거나 잘렸습니다 (" + why + ")");
    }
    std::vector<InputFile> files;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t zs;
        // The raw name is asked for so that entryNameUtf8 decides the encoding, not libzip. An
        // entry without a readable name is passed over.
        if (zip_stat_index(zip.get(), i, ZIP_FL_ENC_RAW, &zs) != 0 || !(zs.valid & ZIP_STAT_NAME))
            continue;
        const std::string name = entryNameUtf8(zs.name);
        if (!name.empty() && name.back() == '/') continue;
        if (!endsWithTxt(name)) continue;
        files.push_back(InputFile{path, name, static_cast<std::uint64_t>(zs.size),
                                  (zs.valid & ZIP_STAT_MTIME) ? dateOf(zs.mtime) : 0});
    }
    if (files.empty()) throw refusalAt(path, 0, "압축 파일에 주소 자료(.txt)가 없습니다");
    return files;
}

// The bytes of one input file, in chunks.
class LineReader::Source {
  public:
    explicit Source(const InputFile& file) : display_(file.displayName()) {
        if (file.entry.empty()) {
            plain_ = std::fopen(file.path.c_str(), "rb");
            if (!plain_) throw refusalAt(file.path, 0, "파일을 열 수 없습니다");
            return;
        }
        int error = 0;
        zip_ = openZip(file.path, error);
        if (!zip_) throw refusalAt(file.path, 0, "압축 파일이 손상되었거나 잘렸습니다");
        const zip_int64_t count = zip_get_num_entries(zip_.get(), 0);
        for (zip_int64_t i = 0; i < count && !entry_; ++i) {
            const char* raw = zip_get_name(zip_.get(), i, ZIP_FL_ENC_RAW);
            // file.entry holds the converted name, so each raw name goes through the same
            // conversion before it is compared.
            if (raw && entryNameUtf8(raw) == file.entry) entry_ = zip_fopen_index(zip_.get(), i, 0);
        }
        if (!entry_) throw refusalAt(display_, 0, "압축 파일의 항목을 읽을 수 없습니다");
    }
    ~Source() {
        // This body runs before the members are destroyed, so the entry is closed while its
        // archive is still open.
        if (plain_) std::fclose(plain_);
        if (entry_) zip_fclose(entry_);
    }

    // Bytes read into out, 0 at the end.
    std::size_t read(char* out, std::size_t size) {
        if (plain_) {
            const std::size_t n = std::fread(out, 1, size, plain_);
            // fread gives 0 both at the end and on an error; ferror tells the two apart.
            if (n == 0 && std::ferror(plain_))
                throw refusalAt(display_, 0, "파일을 읽을 수 없습니다");
            return n;
        }
        const zip_int64_t n = zip_fread(entry_, out, size);
        if (n < 0)
            throw refusalAt(display_, 0,
                            std::string("압축 파일이 손상되었거나 잘렸습니다 (") +
                                zip_error_strerror(zip_file_get_error(entry_)) + ")");
        return static_cast<std::size_t>(n);
    }

  private:
    std::string display_;
    std::FILE* plain_ = nullptr;
    ZipHandle zip_;
    zip_file_t* entry_ = nullptr;
};

// Keeps a reference to file, so the InputFile has to outlive the reader.
LineReader::LineReader(const InputFile& file)
    : file_(file), source_(std::make_unique<Source>(file)) {
    buffer_.resize(chunkSize * 2);
    fill();
    static constexpr char bom[] = "\xEF\xBB\xBF";
    if (end_ >= 3 && std::memcmp(buffer_.data(), bom, 3) == 0) {
        begin_ = 3;
    } else {
        // The sample may stop in the middle of a character, which looksLikeUtf8 accepts.
        cp949_ = !looksLikeUtf8(buffer_.data(), end_);
    }
}

LineReader::~LineReader() = default;

bool LineReader::fill() {
    if (eof_) return false;
    // Moves the unfinished line to the front to win room. With begin_ at 2000000 and end_ at
    // 2097152, 97152 bytes move and 2000000 become free, so the buffer need not grow; it doubles
    // only when a long line leaves less than chunkSize.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (buffer_.size() - end_ < chunkSize) buffer_.resize(buffer_.size() * 2);
    const std::size_t n = source_->read(buffer_.data() + end_, buffer_.size() - end_);
    if (n == 0) eof_ = true;
    end_ += n;
    return n > 0;
}

bool LineReader::next(std::string& line) {
    for (;;) {
        // Worked out anew on each turn, because fill() may move the bytes or reallocate the
        // buffer.
        const char* start = buffer_.data() + begin_;
        // Searching before decoding is sound: no byte of a multi-byte character is '\n' in UTF-8
        // or in code page 949.
        const void* nl = std::memchr(start, '\n', end_ - begin_);
        // At the end of the file, leftover bytes without a line break still form a last line.
        if (nl || (eof_ && begin_ < end_)) {
            const char* stop = nl ? static_cast<const char*>(nl) : buffer_.data() + end_;
            std::size_t length = static_cast<std::size_t>(stop - start);
            const std::size_t used = length + (nl ? 1 : 0);
            if (length > 0 && start[length - 1] == '\r') --length;
            if (cp949_)
                line = utf16ToUtf8(cp949ToUtf16(std::string_view(start, length)));
            else
                line.assign(start, length);
            begin_ += used;
            consumed_ += used;
            ++line_;
            return true;
        }
        if (eof_) return false;
        fill();
    }
}

}  // namespace mailora::today
