#include "engine/postcodeBook.h"

#include <gtest/gtest.h>

#include <fstream>

#include "bookFixture.h"
#include "engine/encoding.h"
#include "engine/failure.h"

namespace mailora {
namespace {

using testing::TempDir;
using testing::writeCp949Lines;

const std::vector<std::string> kIndex = {"1001,중구,중구", "1003,서대,서대문구"};
const std::vector<std::string> kBook = {
    "2015.07^2015-07-01 Korea Post postcode list",
    "100-011^서울^중구^충무로1가^^^^",
    "  120-090^서울^서대문구^북가좌동^^^(주)부영사랑으로^  ",
    "100-600^서울^중구^서울중앙우체국사서함^1∼99^^^",
    "Addrix end of data",
    "999-999^after^the^marker^^^^",
};

struct Loader {
    TempDir dir;
    std::vector<std::string> downloads;
    std::vector<std::u16string> captions;
    std::u16string caption = u"MailoraNexcel";
    // What the server holds: a download writes these files.
    std::vector<std::string> serverBook = kBook;

    BookLoadResult load(const std::u16string& serviceDate) {
        BookLoadRequest r;
        r.dataDirectory = dir.str();
        r.serviceDataDate = serviceDate;
        r.downloadServer = "http://127.0.0.1:1";
        r.siteAddress = u"http://www.example.test";
        r.download = [this](const std::string& url, const std::string& path) {
            downloads.push_back(url + " -> " + path.substr(dir.str().size()));
            if (url.ends_with(".ini"))
                writeCp949Lines(path, kIndex);
            else
                writeCp949Lines(path, serverBook);
        };
        r.caption = [this] { return caption; };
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
    EXPECT_EQ(b.dataDate, u"2015-07-01");
    ASSERT_EQ(b.count(), 3);  // the lower-case marker ends the book and is not a record
    EXPECT_EQ(b.record(2), u"120-090^서울^서대문구^북가좌동^^^부영^");  // trimmed, normalised
    EXPECT_EQ(r.loaded.index.lineCount(), 2);
    EXPECT_EQ(r.loaded.index.line(2), u"1003,서대,서대문구");
}

TEST(LoadPostcodeBook, DifferentDateDownloadsBothFilesOnceInOrder) {
    Loader l;
    writeCp949Lines(l.dir.path() / "Addrix.ini", kIndex);
    auto old = kBook;
    old[0] = "2013.09^2013-09-13";
    writeCp949Lines(l.dir.path() / "Addrix.txt", old);
    BookLoadResult r = l.load(u"2015-07-01");
    ASSERT_EQ(r.outcome, BookLoadResult::Outcome::loaded);
    EXPECT_EQ(l.downloads,
              (std::vector<std::string>{"http://127.0.0.1:1/addrix/addrix.ini -> /Addrix.ini",
                                        "http://127.0.0.1:1/addrix/addrix.txt -> /Addrix.txt"}));
    EXPECT_EQ(l.captions,
              (std::vector<std::u16string>{u"우편번호부 다운로드 중...", u"MailoraNexcel"}));
    EXPECT_EQ(r.loaded.book.dataDate, u"2015-07-01");
}

TEST(LoadPostcodeBook, StillDifferentAfterDownloadIsDataChanged) {
    Loader l;
    writeCp949Lines(l.dir.path() / "Addrix.ini", kIndex);
    writeCp949Lines(l.dir.path() / "Addrix.txt", kBook);
    BookLoadResult r = l.load(u"2016-01-01");
    EXPECT_EQ(r.outcome, BookLoadResult::Outcome::dataChanged);
    EXPECT_EQ(l.downloads.size(), 2u);
    EXPECT_EQ(r.title, u" 우편번호 변경 알림");
    EXPECT_EQ(r.message,
              u"\r2016-01-01일자로 우편번호가 변경되었습니다. \r\r"
              u"Addrix(우편번호검색기)를 실행하고 [도움말]-[업데이트확인]에서      \r\r"
              u"새 우편번호를 다운받은 후 사용하시기 바랍니다.\r");
    EXPECT_EQ(l.caption, u"MailoraNexcel");
}

TEST(LoadPostcodeBook, DamagedBooksAndIndexes) {
    struct Case {
        const char* what;
        std::vector<std::string> index;
        std::vector<std::string> book;
    } cases[] = {
        {"header only", kIndex, {kBook[0]}},
        {"no marker", kIndex, {kBook[0], kBook[1]}},
        {"empty index", {}, kBook},
    };
    for (const Case& c : cases) {
        Loader l;
        writeCp949Lines(l.dir.path() / "Addrix.ini", c.index);
        writeCp949Lines(l.dir.path() / "Addrix.txt", c.book);
        BookLoadResult r = l.load(u"2015-07-01");
        EXPECT_EQ(r.outcome, BookLoadResult::Outcome::damaged) << c.what;
        EXPECT_TRUE(r.title.empty());
        EXPECT_EQ(r.message,
                  u" 우편번호부 파일이 손상되었습니다.\r\r"
                  u" 바탕화면에서 Addrix(빨간편지봉투와 돋보기가 있는 아이콘)를      \r\r"
                  u" 실행하고 [도움말]-[업데이트확인]-[지금 업데이트] 후 사용하세요.    \r\r\r"
                  u" 만약, 바탕화면에 Addrix가 없다면 홈페이지에서 설치하세요\r\r"
                  u" http://www.example.test\r")
            << c.what;
        EXPECT_THROW(readPostcodeBook(l.dir.str()), Failure) << c.what;
    }
}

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
        writeCp949Lines(l.dir.path() / "Addrix.ini", kIndex);
        std::vector<std::string> book = {kBook[0]};
        book.insert(book.end(), 79999, "100-011^서울^중구^충무로1가^^^^");
        book.push_back("ADDRIX END OF DATA");
        writeCp949Lines(l.dir.path() / "Addrix.txt", book);
        EXPECT_EQ(l.load(u"2015-07-01").loaded.book.count(), 79999);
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
    Loader l;
    EXPECT_THROW(l.load(u"2015-07-01"), Failure);
}

TEST(LoadPostcodeBook, RealBooks) {
    LoadedBook b2015 = readPostcodeBook(testing::realBookDir("book-2015"));
    EXPECT_EQ(b2015.book.count(), 52840);
    EXPECT_EQ(b2015.index.lineCount(), 205);
    EXPECT_EQ(b2015.book.dataDate, u"2015-07-01");
    LoadedBook b2013 = readPostcodeBook(testing::realBookDir("book-2013"));
    EXPECT_EQ(b2013.book.count(), 52144);
    EXPECT_EQ(b2013.book.dataVersion, u"2013.09");
}

}  // namespace
}  // namespace mailora
