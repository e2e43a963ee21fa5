#include "app/bookShelf.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "base/failure.h"
#include "tests/app/appFixture.h"
#include "tests/support/officialSamples.h"
#include "today/storeImport.h"

namespace mailora::testing {
namespace {

class BookShelfTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(dataDir()));
        for (const char* name : {"/Addrix.txt", "/Addrix.ini"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(MAILORA_SHIPPED_BOOK) + QLatin1String(name),
                                    dataDir() + QLatin1String(name)));
    }
    // The book file as a fresh download leaves it: written again, a later time on it.
    void replaceBook() {
        QFile book(dataDir() + QStringLiteral("/Addrix.txt"));
        ASSERT_TRUE(book.open(QIODevice::ReadWrite));
        ASSERT_TRUE(book.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                     QFileDevice::FileModificationTime));
    }
};

TEST_F(BookShelfTest, TheBookIsReadOnceUntilItsFileChanges) {
    BookShelf shelf;
    const LoadedBook* first = &shelf.book(dataDir());
    EXPECT_GT(first->book.count(), 0);
    const std::shared_ptr<const CandidateSearch> search = shelf.candidates(dataDir());
    EXPECT_EQ(&search->book(), &first->book);
    EXPECT_EQ(&shelf.book(dataDir()), first);
    EXPECT_EQ(shelf.candidates(dataDir()), search);

    replaceBook();
    const std::shared_ptr<const CandidateSearch> fresh = shelf.candidates(dataDir());
    EXPECT_NE(fresh, search);
    EXPECT_NE(&shelf.book(dataDir()), first);
    // The search a window still holds keeps its own book.
    EXPECT_EQ(search->book().count(), fresh->book().count());
    EXPECT_FALSE(search->find(u"서울 종로구 청운동").empty());
}

TEST_F(BookShelfTest, AFolderWithoutABookFailsAndTheShelfStaysUsable) {
    BookShelf shelf;
    EXPECT_THROW(shelf.book(path(QStringLiteral("nothing-here"))), Failure);
    EXPECT_THROW(shelf.candidates(path(QStringLiteral("nothing-here"))), Failure);
    EXPECT_GT(shelf.book(dataDir()).book.count(), 0);
}

TEST_F(BookShelfTest, TodaysStoreIsOpenedOnceUntilAnImportReplacesIt) {
    BookShelf shelf;
    EXPECT_EQ(shelf.todayStore(dataDir()), nullptr);  // no store yet
    const std::string folder = dataDir().toStdString();
    const std::string seoul = seoulSample2023();
    today::importIntoStore(folder, {seoul});
    const std::shared_ptr<today::TodayStore> store = shelf.todayStore(dataDir());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(shelf.todayStore(dataDir()), store);
    EXPECT_EQ(store->provinceCount(), 1);

    // Another province: the import renames a new store over the old one.
    const std::string busan =
        "우편번호|시도|시도영문|시군구|시군구영문|읍면|읍면영문|도로명코드|도로명|도로명영문|"
        "지하여부|건물번호본번|건물번호부번|건물관리번호|다량배달처명|시군구용건물명|법정동코드|"
        "법정동명|리명|행정동명|산여부|지번본번|읍면동일련번호|지번부번|구우편번호|"
        "우편번호일련번호\n48058|부산광역시||해운대구||||1|해운대로||0|10|0|1|||1|우동||우동|0|"
        "100|01|0||\n";
    const QString file = path(QStringLiteral("부산광역시.txt"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(busan.data(), static_cast<qint64>(busan.size()));
    out.close();
    today::importIntoStore(folder, {file.toStdString()});
    const std::shared_ptr<today::TodayStore> fresh = shelf.todayStore(dataDir());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, store);
    EXPECT_EQ(fresh->provinceCount(), 2);
    // The store a window still holds keeps answering.
    EXPECT_EQ(store->line(u"서울 강남구 개포로17길 9-3").codeText(), "06303");
}

}  // namespace
}  // namespace mailora::testing
