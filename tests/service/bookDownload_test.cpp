/*
 * Exercises downloadBook against a temporary folder that already holds an old index and an old
 * book. For most tests a fetch lambda takes the place of the network: it records each requested
 * path and either writes given bytes to the local path or throws. The checks then compare the
 * result or failure, both files' bytes and the folder's listing, so a half-done replacement or a
 * leftover file shows up. The last test passes a fetch that calls downloadFile, joining both parts
 * over HTTP.
 */
#include "service/bookDownload.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include "base/failure.h"
#include "tests/support/fileBytes.h"
#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

// Old and fresh contents differ in both files, so a byte comparison tells which generation is on
// disk and exposes a new index beside an old book.
const QByteArray oldIndex = "1,A,A\r\n";
const QByteArray oldBook = "2013.09^2013-09-13\r\n100-011^A^B^C^^^^\r\nADDRIX END\r\n";
const QByteArray freshIndex = "1001,B,B\r\n";
const QByteArray freshBook = "2015.07^2015-07-01\r\n100-012^A^B^D^^^^\r\nADDRIX END\r\n";

// A failed assertion here returns from this helper only; the calling test goes on. The file is
// closed by its destructor, so the content is on disk when the helper returns.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// What the server gives for one file: bytes, or a failed transfer.
struct Served {
    // No value makes the fetch throw. An empty byte array is still a value and yields a
    // zero-length file, which is how the empty index case differs from a failed transfer.
    std::optional<QByteArray> bytes;
};

class BookDownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        writeFile(path("Addrix.ini"), oldIndex);
        writeFile(path("Addrix.txt"), oldBook);
    }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Runs a download from a server that serves ini and txt; the fetch writes the file as the
    // real one does, or fails as it does.
    BookDownloadResult run(const Served& ini, const Served& txt, const QString& date) {
        // One test may run several downloads, so the list holds the requests of the latest run
        // alone.
        fetched.clear();
        auto fetch = [&](const QUrl& url, const QString& local, const DownloadProgress&) {
            // Recorded ahead of the possible throw, so a failed request is listed too.
            fetched << url.path();
            const Served& s = url.path().endsWith(QLatin1String(".ini")) ? ini : txt;
            if (!s.bytes)
                throw Failure(failure::downloadFailed, "HTTP 500 at " + url.path().toStdString());
            writeFile(local, *s.bytes);
        };
        // The lambda never opens a connection, so this address only serves to build the URLs whose
        // paths are recorded.
        return downloadBook({.server = QStringLiteral("http://127.0.0.1:1/"),
                             .targetDirectory = folder.path(),
                             .expectedDataDate = date,
                             .fetch = fetch,
                             .progress = {}});
    }
    // Hidden entries and folders are listed as well, so temporary files can't go unnoticed. QDir
    // sorts by name by default, which puts the ini before the txt in the expected lists.
    QStringList entries() const {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    QStringList fetched;
};

TEST_F(BookDownloadTest, ASoundBookOfTheAnnouncedDateReplacesBothFiles) {
    EXPECT_EQ(run({freshIndex}, {freshBook}, QStringLiteral("2015-07-01")),
              BookDownloadResult::replaced);
    // The order matters: the index is requested first, then the book.
    EXPECT_EQ(fetched, (QStringList{QStringLiteral("/addrix/addrix.ini"),
                                    QStringLiteral("/addrix/addrix.txt")}));
    EXPECT_EQ(fileBytes(path("Addrix.ini")), freshIndex);
    EXPECT_EQ(fileBytes(path("Addrix.txt")), freshBook);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Addrix.ini"), QStringLiteral("Addrix.txt")}));
    // Without an announced date any sound book is taken (the first provisioning).
    writeFile(path("Addrix.txt"), oldBook);
    // The index is already fresh from the first run, so only the book, put back to the old one
    // above, can show that this run replaced something.
    EXPECT_EQ(run({freshIndex}, {freshBook}, {}), BookDownloadResult::replaced);
    EXPECT_EQ(fileBytes(path("Addrix.txt")), freshBook);
}

TEST_F(BookDownloadTest, AnythingButASoundBookKeepsTheOldOne) {
    struct Case {
        const char* what;
        Served ini, txt;
        const char* said;  // part of the failure's description
    };
    // The cases fail at different stages: during a transfer, or on content that arrived in full.
    // In the second one a good index has already been fetched, yet it must not reach its final
    // place without its book.
    const Case cases[] = {
        {"an error body as the book",
         {freshIndex},
         {"<html>500 Internal Error</html>\r\n"},
         "no end-marker line"},
        {"the book's transfer fails after the index arrived", {freshIndex}, {}, "HTTP 500"},
        {"the index's transfer fails", {}, {freshBook}, "HTTP 500"},
        {"an empty index", {""}, {freshBook}, "Addrix.ini is empty"},
        {"a book of bytes that are not text",
         {freshIndex},
         {QByteArray("2015.07^2015-07-01\r\n\x80\xFF\r\nADDRIX\r\n", 30)},
         "not code page 949"},
        {"a book with no record",
         {freshIndex},
         {"2015.07^2015-07-01\r\nADDRIX\r\n"},
         "no record before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            run(c.ini, c.txt, QStringLiteral("2015-07-01"));
            ADD_FAILURE() << "no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), failure::downloadFailed);
            EXPECT_NE(f.description().find(c.said), std::string::npos) << f.description();
            // The message must also tell the user that the existing files remain, whichever stage
            // failed.
            EXPECT_NE(f.description().find(" was kept"), std::string::npos) << f.description();
        }
        // These checks also guard the next case, since the folder is not reset between cases.
        EXPECT_EQ(fileBytes(path("Addrix.ini")), oldIndex);
        EXPECT_EQ(fileBytes(path("Addrix.txt")), oldBook);
        EXPECT_EQ(entries(),
                  (QStringList{QStringLiteral("Addrix.ini"), QStringLiteral("Addrix.txt")}));
    }
}

TEST_F(BookDownloadTest, ASoundBookOfAnotherDateKeepsTheOldOne) {
    // The fresh book says 2015-07-01 and 2016-01-01 is expected. A sound book of another date is
    // an ordinary result, not an exception, and both fetched files are discarded.
    EXPECT_EQ(run({freshIndex}, {freshBook}, QStringLiteral("2016-01-01")),
              BookDownloadResult::otherDate);
    EXPECT_EQ(fileBytes(path("Addrix.ini")), oldIndex);
    EXPECT_EQ(fileBytes(path("Addrix.txt")), oldBook);
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Addrix.ini"), QStringLiteral("Addrix.txt")}));
}

TEST_F(BookDownloadTest, ABookThatCannotBeRenamedIntoPlaceBringsTheOldIndexBack) {
    // A folder in the book's place refuses the rename after the index is already in.
    QFile::remove(path("Addrix.txt"));
    // The inner folder keeps Addrix.txt from being an empty directory, and its survival below
    // shows that nothing cleared the obstacle away.
    ASSERT_TRUE(QDir().mkpath(path("Addrix.txt/kept")));
    EXPECT_THROW(run({freshIndex}, {freshBook}, QStringLiteral("2015-07-01")), Failure);
    EXPECT_EQ(fileBytes(path("Addrix.ini")), oldIndex);
    EXPECT_TRUE(QFileInfo(path("Addrix.txt/kept")).isDir());
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("Addrix.ini"), QStringLiteral("Addrix.txt")}));
}

TEST_F(BookDownloadTest, MakesAMissingFolderAndFetchesOverHttp) {
    QTemporaryDir served;
    writeFile(served.filePath(QStringLiteral("Addrix.ini")), freshIndex);
    writeFile(served.filePath(QStringLiteral("Addrix.txt")), freshBook);
    StandinProcess standin({QStringLiteral("--data"), served.path()});
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    QNetworkAccessManager client;
    // Neither "new" nor "Addrix" exists yet, so two levels have to be created.
    const QString target = folder.filePath(QStringLiteral("new/Addrix"));
    EXPECT_EQ(downloadBook({.server = standin.url(QStringLiteral("/")).toString(),
                            .targetDirectory = target,
                            .expectedDataDate = QStringLiteral("2015-07-01"),
                            .fetch =
                                [&](const QUrl& url, const QString& local,
                                    const DownloadProgress& progress) {
                                    // The client is captured by reference and outlives the call,
                                    // as downloadBook finishes before the test's locals are
                                    // destroyed.
                                    downloadFile(client, url, local, progress);
                                },
                            .progress = {}}),
              BookDownloadResult::replaced);
    EXPECT_EQ(fileBytes(QDir(target).filePath(QStringLiteral("Addrix.txt"))), freshBook);
    EXPECT_EQ(fileBytes(QDir(target).filePath(QStringLiteral("Addrix.ini"))), freshIndex);
}

}  // namespace
}  // namespace mailora::testing
