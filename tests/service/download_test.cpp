/*
 * Checks that downloadFile either replaces its target with the whole body or throws a Failure and
 * leaves the old file untouched. SetUp writes a small book for a server to hand out and puts a
 * known file at the target, so each test can tell a replaced file from a kept one. The bytes come
 * either from a StandinProcess reading the data directory, with faults switched on by arguments,
 * or from a CannedServer sending a fixed response. Most failing cases go through failureOf, which
 * turns the exception into a code and keeps its text in message.
 */
#include "service/download.h"

#include <gtest/gtest.h>

#include <optional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "base/failure.h"
#include "tests/support/cannedServer.h"
#include "tests/support/fileBytes.h"
#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

// Returns void because ASSERT_TRUE needs that; a failed assertion leaves this function alone, not
// its caller. The QFile closes on return, so the content is flushed before anyone reads it.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A sound postcode book of exactly the given size, for a stand-in that starts at once.
QByteArray writeSmallBook(const QString& dir, int size) {
    // The filler makes up the difference: head is 36 bytes and tail 23, so a size of 1025 takes
    // 966 of 'x'. A size below 59 could not be met exactly.
    const QByteArray head = "2015.07^2015-07-01\r\n100-011^A^B^C^^^";
    const QByteArray tail = "^\r\nADDRIX END OF DATA\r\n";
    const QByteArray book = head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
    writeFile(QDir(dir).filePath(QStringLiteral("Addrix.txt")), book);
    writeFile(QDir(dir).filePath(QStringLiteral("Addrix.ini")), "1,B,B\r\n");
    return book;
}

// GoogleTest builds a new fixture for each test, so directories, client and message are not shared
// between tests; the temporary directories are deleted with it.
class DownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(data.isValid() && target.isValid());
        // One byte more than 1024, so a download reporting steps of at most 1024 bytes needs at
        // least two of them.
        book = writeSmallBook(data.path(), 1025);
        // The old file that a failed download must leave in place.
        writeFile(targetFile(), "GOOD BOOK");
    }
    QString targetFile() const { return target.filePath(QStringLiteral("Addrix.txt")); }
    QStringList standinArguments(const QStringList& faults) const {
        return QStringList{QStringLiteral("--data"), data.path()} + faults;
    }
    // The failure's code, or none when the download went through.
    std::optional<FailureCode> failureOf(
        const QUrl& url, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        // Catches Failure only; another exception type escapes and fails the test. A successful
        // call leaves message as it was, so it may still hold an earlier failure's text.
        try {
            downloadFile(client, url, targetFile(), {}, timeout);
        } catch (const Failure& f) {
            message = f.what();
            return f.code();
        }
        return std::nullopt;
    }

    QTemporaryDir data;
    QTemporaryDir target;
    QByteArray book;
    QNetworkAccessManager client;
    // Text of the latest failure caught by failureOf, streamed into assertions to explain them.
    std::string message;
};

TEST_F(DownloadTest, WritesTheWholeBodyInChunksWithProgress) {
    StandinProcess standin(standinArguments({}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    std::vector<qint64> received;
    qint64 announced = 0;
    downloadFile(client, standin.url(QStringLiteral("/addrix/addrix.txt")), targetFile(),
                 [&](qint64 r, qint64 a) {
                     received.push_back(r);
                     announced = a;
                 });
    EXPECT_TRUE(fileBytes(targetFile()) == book);
    EXPECT_EQ(announced, 1025);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), 1025);
    // Starting from 0 makes the first report count too: it must be above 0 and at most 1024.
    // Totals must then rise strictly, so a repeated figure fails.
    qint64 before = 0;
    for (qint64 r : received) {
        EXPECT_GT(r, before);
        EXPECT_LE(r - before, 1024);
        before = r;
    }
    // The target must be the one file listed, with no partial download left beside it.
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Addrix.txt")});
}

TEST_F(DownloadTest, AGoodFileSurvivesEveryFailedDownload) {
    struct Case {
        const char* what;
        QStringList faults;
        // Short for the delayed case alone, where 300 ms runs out well before an answer held back
        // by 3000; the others get 20 s so that the fault itself ends them.
        std::chrono::milliseconds timeout;
    };
    const Case cases[] = {
        {"error page",
         {QStringLiteral("--error-first"), QStringLiteral("1")},
         std::chrono::seconds(20)},
        {"short body",
         {QStringLiteral("--short-first"), QStringLiteral("1")},
         std::chrono::seconds(20)},
        {"dropped connection",
         {QStringLiteral("--drop-first"), QStringLiteral("2")},
         std::chrono::seconds(20)},
        {"time-out",
         {QStringLiteral("--delay"), QStringLiteral("3000")},
         std::chrono::milliseconds(300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandinProcess standin(standinArguments(c.faults));
        ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
        EXPECT_EQ(failureOf(standin.url(QStringLiteral("/addrix/addrix.txt")), c.timeout),
                  failure::downloadFailed);
        EXPECT_EQ(fileBytes(targetFile()), QByteArray("GOOD BOOK")) << message;
        EXPECT_EQ(QDir(target.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("Addrix.txt")});
    }
}

TEST_F(DownloadTest, AnswersWithoutAUsableSizeOrServerFail) {
    const QByteArray noLength = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nERROR PAGE";
    const QByteArray zero = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    // The length matches the nine bytes of the body, so the status is what must make this one
    // fail.
    const QByteArray notFound =
        "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nNOT FOUND";
    for (const QByteArray& response : {noLength, zero, notFound}) {
        SCOPED_TRACE(response.constData());
        CannedServer server(response);
        EXPECT_EQ(failureOf(server.url(QStringLiteral("/addrix/addrix.txt"))),
                  failure::downloadFailed);
        EXPECT_EQ(fileBytes(targetFile()), QByteArray("GOOD BOOK")) << message;
    }
    // Asks once more just to look at the request; the outcome is ignored. Qt offers gzip by itself
    // unless told otherwise, and Content-Length would then count compressed bytes. Lower-casing
    // makes the check independent of header case.
    CannedServer server(zero);
    failureOf(server.url(QStringLiteral("/addrix/addrix.txt")));
    EXPECT_FALSE(server.request().toLower().contains("gzip")) << "the size must be the file's";
}

TEST_F(DownloadTest, FollowsARedirectWithinItsServerOnly) {
    // The answer for paths without one of their own, here the redirect's destination.
    const QByteArray file = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\nBOOK";
    CannedServer server(file);
    server.answer("/addrix/addrix.txt",
                  "HTTP/1.1 302 Found\r\nLocation: /files/addrix.txt\r\n"
                  "Content-Length: 5\r\nConnection: close\r\n\r\nMoved");
    EXPECT_EQ(failureOf(server.url(QStringLiteral("/addrix/addrix.txt"))), std::nullopt) << message;
    EXPECT_EQ(fileBytes(targetFile()), QByteArray("BOOK"));

    // The redirect that was followed has replaced the file with BOOK, so the known content is
    // restored before the refused ones.
    writeFile(targetFile(), "GOOD BOOK");
    CannedServer elsewhere(file);
    for (const char* status : {"302 Found", "307 Temporary Redirect"}) {
        SCOPED_TRACE(status);
        CannedServer redirect(QByteArray("HTTP/1.1 ") + status + "\r\nLocation: " +
                              elsewhere.url(QStringLiteral("/addrix.txt")).toEncoded() +
                              "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nMoved");
        EXPECT_EQ(failureOf(redirect.url(QStringLiteral("/addrix/addrix.txt"))),
                  failure::downloadFailed);
        // The failure has to name the address it was sent to.
        EXPECT_NE(
            message.find(elsewhere.url(QStringLiteral("/addrix.txt")).toString().toStdString()),
            std::string::npos)
            << message;
        EXPECT_EQ(fileBytes(targetFile()), QByteArray("GOOD BOOK"));
    }
    // Zero connections shows the redirect was refused before contact, not after a failed fetch.
    EXPECT_EQ(elsewhere.connections(), 0);
}

TEST_F(DownloadTest, OversizedOrEndlessTransfersStopInTime) {
    const QByteArray body(3000, 'x');
    struct Case {
        const char* what;
        QByteArray response;
        std::chrono::milliseconds drip;
        // A fragment the description must contain, proving that the intended limit stopped the
        // transfer and not another one.
        const char* said;
    };
    // The first length also exceeds a signed 32-bit integer. In the chunked body, bb8 is
    // hexadecimal for 3000. At a byte every 5 ms the last would need 15 s: within the 20 s
    // time-out passed below, but far past the deadline of 0.5 s in total.
    const Case cases[] = {
        {"a length beyond the bound",
         "HTTP/1.1 200 OK\r\nContent-Length: 3000000000\r\nConnection: close\r\n\r\n" + body,
         {},
         "more than the 1 MB"},
        {"streamed without a length",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
         "bb8\r\n" +
             body + "\r\n0\r\n\r\n",
         {},
         "no size"},
        {"a byte now and then",
         "HTTP/1.1 200 OK\r\nContent-Length: 3000\r\nConnection: close\r\n\r\n" + body,
         std::chrono::milliseconds(5), "did not end within"},
    };
    // A base of 0.3 s, and 3000 bytes at 15,000 bytes a second: 0.2 s more.
    const DownloadLimits limits{.maxBytes = 1024 * 1024,
                                .baseDeadline = std::chrono::milliseconds(300),
                                .slowestBytesPerSecond = 15000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CannedServer server(c.response, c.drip);
        try {
            downloadFile(client, server.url(QStringLiteral("/addrix/addrix.txt")), targetFile(), {},
                         std::chrono::seconds(20), limits);
            // Reached only when the download returns normally, which here is the error.
            ADD_FAILURE() << "no failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), failure::downloadFailed);
            EXPECT_NE(f.description().find(c.said), std::string::npos) << f.description();
        }
        EXPECT_EQ(fileBytes(targetFile()), QByteArray("GOOD BOOK"));
    }
}

TEST_F(DownloadTest, KeepsTheEventLoopRunning) {
    StandinProcess standin(standinArguments({QStringLiteral("--delay"), QStringLiteral("300")}));
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    // downloadFile returns only when finished, so the timer can tick during the call only if
    // events are processed while it waits. The delay leaves room for about 15 ticks, but one is
    // enough, so a slow machine still passes.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    downloadFile(client, standin.url(QStringLiteral("/addrix/addrix.ini")),
                 target.filePath(QStringLiteral("Addrix.ini")));
    EXPECT_GT(ticks, 0);
}

TEST_F(DownloadTest, UnwritableTargetFailsBeforeAsking) {
    try {
        // The directory "missing" does not exist. Getting fileNotFound and not downloadFailed
        // shows that the target is tried before the network.
        downloadFile(client, QUrl(QStringLiteral("http://127.0.0.1:1/addrix/addrix.txt")),
                     target.filePath(QStringLiteral("missing/Addrix.txt")));
        ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), failure::fileNotFound);
    }
}

TEST(DownloadPercent, RoundsAndStopsAtAHundred) {
    EXPECT_EQ(downloadPercent(0, 1025), 0);
    // 1024 of 1025 is 99.9, rounded up to 100; 512 is 49.95 and gives 50, where truncation would
    // give 49. More than the total stays at 100, and a total of 0 gives 0 without dividing.
    EXPECT_EQ(downloadPercent(1024, 1025), 100);
    EXPECT_EQ(downloadPercent(512, 1025), 50);
    EXPECT_EQ(downloadPercent(2000, 1025), 100);
    EXPECT_EQ(downloadPercent(5, 0), 0);
}

}  // namespace
}  // namespace mailora::testing
