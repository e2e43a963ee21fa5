/*
 * These tests load small postcode books from temporary folders, then the two real ones, and check
 * what the loader returns, downloads, shows and refuses. The `Loader` fixture stands in for the
 * host program: it owns the data folder, plays the download server and logs each download and
 * caption change. A test writes the `Addrix.ini` and `Addrix.txt` pair first, calls `load` with
 * the date the service reports, then inspects the result and the logs. Damaged content comes back
 * as an outcome with a message, while unreadable, missing or oversized files throw `Failure`.
 * `readPostcodeBook` is also called directly, as the way in that compares no dates and downloads
 * nothing.
 */
#include "engine/postcodeBook.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/encoding.h"
#include "base/failure.h"
#include "tests/engine/bookFixture.h"

namespace mailora::testing {
namespace {

// The bytes of a file of lines (UTF-8 in the source) in code page 949, each ended by CR LF.
std::string cp949File(const std::vector<std::string>& lines) {
    std::string bytes;
    // The last line gets its CR LF too, so results can be joined with `+`, as the damage cases do,
    // without two lines running together.
    for (const std::string& line : lines) bytes += utf16ToCp949(utf8ToUtf16(line)) + "\r\n";
    return bytes;
}

// The same file with its CR LF line ends turned into LF ones.
std::string lfOnly(std::string bytes) {
    // Dropping each 0x0D byte cannot split a character: the second byte of a code page 949 pair is
    // 0x41 or higher, so a 0x0D is always a line end here.
    std::erase(bytes, '\r');
    return bytes;
}

// A whole file converted by one iconv call, as a reference for the loader's decoding.
std::u16string wholeFileIconv(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-16LE", "CP949");
    // Two output bytes per input byte are enough: a single-byte character becomes one UTF-16 unit
    // (1 byte to 2), and a double-byte one also becomes one unit (2 bytes to 2).
    std::string out(bytes.size() * 2, '\0');
    // iconv takes a non-const input pointer but only advances it; the bytes themselves are not
    // written.
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* to = out.data();
    size_t toLeft = out.size();
    const size_t rc = iconv(cd, &in, &inLeft, &to, &toLeft);
    iconv_close(cd);
    EXPECT_NE(rc, static_cast<size_t>(-1));
    // `toLeft` is what iconv did not use, so the difference is the number of bytes written, and
    // half of it the number of UTF-16 units.
    std::u16string text((out.size() - toLeft) / 2, u'\0');
    // Units are put together low byte first, as UTF-16LE stores them, so the result does not
    // depend on the byte order of the machine.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(out[2 * i]) |
                                        static_cast<unsigned char>(out[2 * i + 1]) << 8);
    return text;
}

// Writes the bytes untouched, for content that `writeCp949Lines` could not produce. The stream is
// a temporary, so it is flushed and closed at the end of the statement, before a loader opens the
// file.
void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The last field of each line is a district that `kBook` must have a record for; otherwise the
// load ends as damaged, as the half-book case below shows.
const std::vector<std::string> kIndex = {"1001,중구,중구", "1003,서대,서대문구"};
// A header with version and date, three records, the end marker in mixed case and one line after
// it. The second record has outer spaces and a long building name, to exercise trimming and
// normalising; the line after the marker must never be counted.
const std::vector<std::string> kBook = {
    "2015.07^2015-07-01 Korea Post postcode list",
    "100-011^서울^중구^충무로1가^^^^",
    "  120-090^서울^서대문구^북가좌동^^^(주)부영사랑으로^  ",
    "100-600^서울^중구^서울중앙우체국사서함^1∼99^^^",
    "Addrix end of data",
    "999-999^after^the^marker^^^^",
};

// Tests change `serverBook`, `freshFolder` or the files in `dir` before calling `load`. The
// callbacks capture `this` and write to the logs, so one `Loader` can be loaded several times and
// the logs add up.
struct Loader {
    TempDir dir;
    std::vector<std::string> downloads;
    std::vector<std::u16string> captions;
    std::u16string caption = u"Mailora 8.1 — LibreOffice Calc";
    // What the server holds: a download writes these files.
    std::vector<std::string> serverBook = kBook;
    // Where a download puts the fresh book; empty: the data folder itself.
    std::filesystem::path freshFolder;

    BookLoadResult load(const std::u16string& serviceDate) {
        BookLoadRequest r;
        r.dataDirectory = dir.str();
        r.serviceDataDate = serviceDate;
        r.siteAddress = u"http://www.example.test";
        // The download overwrites both files in the target folder and returns that folder's path,
        // which is how the loader learns where to read the fresh pair.
        r.downloadBook = [this] {
            const std::filesystem::path to = freshFolder.empty() ? dir.path() : freshFolder;
            downloads.push_back(to.string());
            writeCp949Lines(to / "Addrix.ini", kIndex);
            writeCp949Lines(to / "Addrix.txt", serverBook);
            return to.string();
        };
        r.caption = [this] { return caption; };
        // Keeps `caption` current as well as logging the change, so a loader that reads the
        // caption, replaces it and puts it back can be checked on both.
        r.setCaption = [this](const std::u16string& c) {
            caption = c;
            captions.push_back(c);
        };
        return loadPostcodeBook(r);
    }
};

TEST(LoadPostcodeBook, MatchingDateLoadsWithoutDownload) {
    Loader l;
    writeCp949Lines(l.dir.path() / "Addrix.ini", kIndex);
    writeCp949Lines(l.dir.path() / "Addrix.txt", kBook);
    BookLoadResult r = l.load(u"2015-07-01");
    ASSERT_EQ(r.outcome, BookLoadResult::Outcome::loaded);
    EXPECT_TRUE(l.downloads.empty());
    const PostcodeBook& b = r.loaded.book;
    EXPECT_EQ(b.dataVersion, u"2015.07");
    // Only the date is kept from the header; the words after it are dropped.
    EXPECT_EQ(b.dataDate, u"2015-07-01");
    ASSERT_EQ(b.count(), 3);  // the lower-case marker ends the book and is not a record
    EXPECT_EQ(b.record(2), u"120-090^서울^서대문구^북가좌동^^^부영^");  // trimmed, normalised
    EXPECT_EQ(r.loaded.index.lineCount(), 2);
    EXPECT_EQ(r.loaded.index.line(2), u"1003,서대,서대문구");
}

TEST(LoadPostcodeBook, DifferentDateDownloadsBothFilesOnceInOrder) {
    Loader l;
    writeCp949Lines(l.dir.path() / "Addrix.ini", kIndex);
    // Only the header differs from the server's book, so the date alone must cause the download.
    auto old = kBook;
    old[0] = "2013.09^2013-09-13";
    writeCp949Lines(l.dir.path() / "Addrix.txt", old);
    BookLoadResult r = l.load(u"2015-07-01");
    ASSERT_EQ(r.outcome, BookLoadResult::Outcome::loaded);
    EXPECT_EQ(l.downloads, std::vector<std::string>{l.dir.str()});
    // Two changes in this order: the download notice, then the caption that stood there before.
    EXPECT_EQ(l.captions, (std::vector<std::u16string>{u"우편번호부 다운로드 중...",
                                                       u"Mailora 8.1 — LibreOffice Calc"}));
    EXPECT_EQ(r.loaded.book.dataDate, u"2015-07-01");
}

TEST(LoadPostcodeBook, StillDifferentAfterDownloadIsDataChanged) {
    Loader l;
    writeCp949Lines(l.dir.path() / "Addrix.ini", kIndex);
    writeCp949Lines(l.dir.path() / "Addrix.txt", kBook);
    // The server's book is still dated 2015-07-01, so the fresh copy fails the comparison too. The
    // loader must then give up after one download instead of trying again.
    BookLoadResult r = l.load(u"2016-01-01");
    EXPECT_EQ(r.outcome, BookLoadResult::Outcome::dataChanged);
    EXPECT_EQ(l.downloads.size(), 1u);
    EXPECT_EQ(r.title, u" 우편번호 변경 알림");
    EXPECT_EQ(r.message,
              u"\r2016-01-01일자로 우편번호가 변경되었습니다. \r\r"
              u"새로 받은 우편번호부도 아직 그 날짜의 것이 아닙니다.      \r\r"
              u"잠시 후 다시 검색하시면 프로그램이 우편번호부를 다시 받습니다.\r");
    EXPECT_EQ(l.caption, u"Mailora 8.1 — LibreOffice Calc");
}

TEST(LoadPostcodeBook, NoReadableServiceDateIsNoReasonToDownload) {
    // Empty, blank, an ideographic space, a date with a replacement character in it, and a
    // terminal control sequence: none equals the book's date, yet none may count as a newer one.
    for (const std::u16string date : {u"", u"   ", u"\u3000", u"2015\uFFFD07", u"\x1B[2J"}) {
        Loader l;
        writeCp949Lines(l.dir.path() / "Addrix.ini", kIndex);
        writeCp949Lines(l.dir.path() / "Addrix.txt", kBook);
        const BookLoadResult r = l.load(date);
        EXPECT_EQ(r.outcome, BookLoadResult::Outcome::loaded) << utf16ToUtf8(date);
        EXPECT_TRUE(l.downloads.empty()) << utf16ToUtf8(date);
        EXPECT_EQ(r.loaded.book.dataDate, u"2015-07-01");
    }
}

TEST(LoadPostcodeBook, ReadsTheFreshBookWhereTheDownloadPutIt) {
    Loader l;
    TempDir elsewhere;
    l.freshFolder = elsewhere.path();
    // An index of its own, one line, that its book holds.
    writeCp949Lines(l.dir.path() / "Addrix.ini", {"1001,중구,중구"});
    // The outdated header in the data folder forces the download, which goes to `elsewhere`.
    auto old = kBook;
    old[0] = "2013.09^2013-09-13";
    writeCp949Lines(l.dir.path() / "Addrix.txt", old);
    const BookLoadResult r = l.load(u"2015-07-01");
    ASSERT_EQ(r.outcome, BookLoadResult::Outcome::loaded);
    EXPECT_EQ(r.loaded.book.dataDate, u"2015-07-01");
    // The index comes from the fresh pair too, not from the folder read before.
    ASSERT_EQ(r.loaded.index.lineCount(), 2);
    EXPECT_EQ(r.loaded.index.line(2), u"1003,서대,서대문구");
    // The data folder still holds the 2013 book, which proves that the result above was read from
    // the other folder.
    EXPECT_EQ(readPostcodeBook(l.dir.str()).book.dataDate, u"2013-09-13");
}

TEST(LoadPostcodeBook, DamagedBooksAndIndexes) {
    const std::string index = cp949File(kIndex);
    const std::string book = cp949File(kBook);
    const std::string header = cp949File({kBook[0]});
    const std::string record = cp949File({kBook[1]});
    struct Case {
        const char* what;
        std::string index;
        std::string book;
        const char* damage;  // after the data folder
    } cases[] = {
        {"header only", index, header,
         "/Addrix.txt has no end-marker line (a line containing ADDRIX)"},
        {"no marker", index, header + record,
         "/Addrix.txt has no end-marker line (a line containing ADDRIX)"},
        {"marker only", index, header + "ADDRIX\r\n",
         "/Addrix.txt has no record before its end-marker line"},
        {"empty index", "", book, "/Addrix.ini is empty"},
        {"UTF-8 book", index,
         std::string("2015.07^2015-07-01\r\n100-011^서울^중구^^^^\r\nADDRIX\r\n"),
         "/Addrix.txt line 2 is not code page 949 text"},
        {"refused pair before CR LF", index,
         header + record + "100-012^\xA2\xE8\r\n" + record + "ADDRIX\r\n",
         "/Addrix.txt line 3 is not code page 949 text"},
        {"random bytes after the header", index,
         header + std::string("\x8F\x02\xFF\xC9\x13\x80\r\n\x00\xFE\x05", 12) + "ADDRIX\r\n",
         "/Addrix.txt line 2 is not code page 949 text"},
        {"header that does not decode", index,
         "2015.07^2015-07-01 \xFF\r\n" + record + "ADDRIX\r\n",
         "/Addrix.txt line 1 is not code page 949 text"},
        {"UTF-8 index", index + "1005,종로,종로구\r\n", book,
         "/Addrix.ini line 3 is not code page 949 text"},
        {"book with LF line ends", index, lfOnly(book),
         "/Addrix.txt has lines ending in LF only; its lines must end in CR LF"},
        {"index with LF line ends", lfOnly(index), book,
         "/Addrix.ini has lines ending in LF only; its lines must end in CR LF"},
        {"half a book with its marker appended", index, header + record + "ADDRIX\r\n",
         "/Addrix.ini line 2 names the district 서대문구, of which Addrix.txt holds no record: "
         "the book is cut short"},
    };
    for (const Case& c : cases) {
        Loader l;
        writeBytes(l.dir.path() / "Addrix.ini", c.index);
        writeBytes(l.dir.path() / "Addrix.txt", c.book);
        BookLoadResult r = l.load(u"2015-07-01");
        // Damage is reported as found; it does not set off a download, although the fixture could
        // supply a good pair.
        EXPECT_TRUE(l.downloads.empty()) << c.what;
        EXPECT_EQ(r.damage, l.dir.str() + c.damage) << c.what;
        EXPECT_EQ(r.outcome, BookLoadResult::Outcome::damaged) << c.what;
        EXPECT_TRUE(r.title.empty());
        EXPECT_EQ(
            r.message,
            u" 우편번호부 파일이 손상되었습니다.\r\r"
            u" 데이터 폴더의 Addrix.txt와 Addrix.ini를 지우고 프로그램을 다시 시작하면      \r\r"
            u" 프로그램이 우편번호부를 새로 설치합니다.    \r\r\r"
            u" 도움이 필요하시면 홈페이지를 찾아 주세요\r\r"
            u" http://www.example.test\r")
            << c.what;
        // The direct reader has no outcome to return, so the same damage text arrives inside an
        // exception.
        try {
            readPostcodeBook(l.dir.str());
            ADD_FAILURE() << c.what << " was read as a book";
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), failure::badFileFormat) << c.what;
            EXPECT_EQ(f.description(), "the postcode book in " + l.dir.str() +
                                           " is damaged: " + l.dir.str() + c.damage)
                << c.what;
        }
    }
}

TEST(LoadPostcodeBook, AFolderInPlaceOfAFileFailsAsUnreadable) {
    for (const char* name : {"Addrix.txt", "Addrix.ini"}) {
        Loader l;
        writeCp949Lines(l.dir.path() / "Addrix.ini", kIndex);
        writeCp949Lines(l.dir.path() / "Addrix.txt", kBook);
        // The file has to go first: a directory cannot be created under a name that a regular file
        // holds.
        std::filesystem::remove(l.dir.path() / name);
        std::filesystem::create_directory(l.dir.path() / name);
        const std::string expected = l.dir.str() + "/" + name + " is a folder, not a file";
        // The unary plus turns each captureless lambda into a plain function pointer. Two lambdas
        // have different types, and the braced list needs a single one.
        for (auto load : {+[](Loader& l) { l.load(u"2015-07-01"); },
                          +[](Loader& l) { readPostcodeBook(l.dir.str()); }}) {
            try {
                load(l);
                ADD_FAILURE() << name << " as a folder was read";
            } catch (const Failure& f) {
                EXPECT_EQ(f.code(), failure::fileNotFound) << name;
                EXPECT_EQ(f.description(), expected);
            }
        }
    }
}

// A CR alone is accepted as a line end, whereas LF alone is refused as damage above.
TEST(LoadPostcodeBook, LoneCarriageReturnsEndLines) {
    Loader l;
    writeCp949Lines(l.dir.path() / "Addrix.ini", kIndex, "\r");
    writeCp949Lines(l.dir.path() / "Addrix.txt", kBook, "\r");
    BookLoadResult r = l.load(u"2015-07-01");
    ASSERT_EQ(r.outcome, BookLoadResult::Outcome::loaded);
    EXPECT_EQ(r.loaded.book.count(), 3);
    EXPECT_EQ(r.loaded.index.lineCount(), 2);
}

TEST(LoadPostcodeBook, OversizedFilesAreRefusedNotTruncated) {
    {
        Loader l;
        // One line over the limit: 236 lines throw, and after `pop_back` 235 load. Repeated lines
        // are no obstacle, and 중구 has a record in `kBook`.
        std::vector<std::string> index(236, "1001,중구,중구");
        writeCp949Lines(l.dir.path() / "Addrix.ini", index);
        writeCp949Lines(l.dir.path() / "Addrix.txt", kBook);
        EXPECT_THROW(l.load(u"2015-07-01"), Failure);
        index.pop_back();
        writeCp949Lines(l.dir.path() / "Addrix.ini", index);
        EXPECT_EQ(l.load(u"2015-07-01").outcome, BookLoadResult::Outcome::loaded);
    }
    {
        Loader l;
        // The index names only the district the records hold.
        writeCp949Lines(l.dir.path() / "Addrix.ini", {"1001,중구,중구"});
        std::vector<std::string> book = {kBook[0]};
        // 79,999 identical records is the largest book accepted; duplicates are counted, not
        // merged.
        book.insert(book.end(), 79999, "100-011^서울^중구^충무로1가^^^^");
        book.push_back("ADDRIX END OF DATA");
        writeCp949Lines(l.dir.path() / "Addrix.txt", book);
        EXPECT_EQ(l.load(u"2015-07-01").loaded.book.count(), 79999);
        // Inserted after the header, so the header stays first and the marker last, and the
        // 80,000th record is the only thing wrong.
        book.insert(book.begin() + 1, "100-011^서울^중구^충무로1가^^^^");
        writeCp949Lines(l.dir.path() / "Addrix.txt", book);
        try {
            l.load(u"2015-07-01");
            ADD_FAILURE() << "an 80,001-line book was accepted";
        } catch (const Failure& f) {
            EXPECT_NE(f.description().find("79999 records"), std::string::npos);
        }
    }
}

TEST(LoadPostcodeBook, MissingFilesFail) {
    // The folder is empty, and the load must fail even though the download callback could write
    // both files.
    Loader l;
    EXPECT_THROW(l.load(u"2015-07-01"), Failure);
}

// Every record of the real books, as the loader stores it, is the line of the file decoded whole by
// iconv, upper-cased, trimmed and normalised: the block-wise decoder changes nothing in them.
TEST(LoadPostcodeBook, RealBooksDecodeAsWholeFileConversion) {
    for (const char* name : {"book-2015", "book-2013"}) {
        const std::string dir = realBookDir(name);
        std::ifstream in(dir + "/Addrix.txt", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const std::u16string whole = wholeFileIconv(bytes);
        const LoadedBook loaded = readPostcodeBook(dir);
        // `pos` stays at the start of the next undecoded line: past the header's CR LF here, and
        // past each record's CR LF at the foot of the loop.
        size_t pos = whole.find(u"\r\n") + 2;  // after the header
        for (int i = 1; i <= loaded.book.count(); ++i) {
            const size_t end = whole.find(u"\r\n", pos);
            // `bookRecordOf` applies the loader's clean-up to the reference line, so a mismatch
            // points to the decoding or to a shifted line.
            ASSERT_EQ(loaded.book.record(i), bookRecordOf(TextView(whole).substr(pos, end - pos)))
                << name << " record " << i;
            pos = end + 2;
        }
        // The marker must still lie ahead after the last record, so the loader did not read beyond
        // the end of the data. Stopping too early would not show here; the fixed counts in the
        // next test catch that.
        EXPECT_NE(whole.substr(pos).find(u"ADDRIX"), std::u16string::npos) << name;
    }
}

// The counts belong to these two data files and have to change with them.
TEST(LoadPostcodeBook, RealBooks) {
    LoadedBook b2015 = readPostcodeBook(realBookDir("book-2015"));
    EXPECT_EQ(b2015.book.count(), 52840);
    EXPECT_EQ(b2015.index.lineCount(), 205);
    EXPECT_EQ(b2015.book.dataDate, u"2015-07-01");
    LoadedBook b2013 = readPostcodeBook(realBookDir("book-2013"));
    EXPECT_EQ(b2013.book.count(), 52144);
    EXPECT_EQ(b2013.book.dataVersion, u"2013.09");
}

}  // namespace
}  // namespace mailora::testing
