#include "app/bookShelf.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "base/failure.h"
#include "tests/app/appFixture.h"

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

}  // namespace
}  // namespace mailora::testing
