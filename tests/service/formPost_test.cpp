#include "service/formPost.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "service/pageReader.h"
#include "service/serviceForms.h"
#include "tests/support/cannedServer.h"
#include "tests/support/netWait.h"
#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

QStringList standinData() {
    return {QStringLiteral("--data"), StandinProcess::dataDir()};
}

TEST(FormPost, SendsTheFormBytesWithTheFormHeader) {
    CannedServer server(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 34\r\n"
        "Connection: close\r\n\r\n<title>a|b|c</title><body>x</body>");
    FormPost poster;
    const QByteArray body = addressRequestForm(
        QStringLiteral("abc"), 1, QStringLiteral("12|서울|||세종대로|1|||^"), QStringLiteral("t"));
    PostOutcome outcome = postAndWait(poster, server.url(QStringLiteral("/addr2015.php")), body);
    ASSERT_TRUE(outcome.completed) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.title(), QStringLiteral("a|b|c"));
    EXPECT_EQ(outcome.bodyHtml(), QStringLiteral("x"));
    const QByteArray request = server.request();
    EXPECT_TRUE(request.startsWith("POST /addr2015.php HTTP/1.1\r\n")) << request.constData();
    EXPECT_TRUE(request.contains("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
    EXPECT_TRUE(request.endsWith("\r\n\r\n" + body));
}

TEST(FormPost, ReportsNavigationFailures) {
    StandinProcess failing(standinData() +
                           QStringList{QStringLiteral("--error-first"), QStringLiteral("1")});
    StandinProcess slow(standinData() +
                        QStringList{QStringLiteral("--delay"), QStringLiteral("3000")});
    ASSERT_TRUE(failing.started() && slow.started());
    struct Case {
        const char* what;
        QUrl url;
        int status;
        const char* failure;
    };
    const Case cases[] = {
        {"no connection",
         QUrl(QStringLiteral("http://127.0.0.1:%1/login_Mailora.php").arg(closedPort())), 0, ""},
        {"HTTP error status", failing.url(QStringLiteral("/login_Mailora.php")), 500, "HTTP 500"},
        {"time-out", slow.url(QStringLiteral("/login_Mailora.php")), 0, "no answer within 0.3 s"},
    };
    FormPost poster;
    poster.setTimeout(std::chrono::milliseconds(300));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PostOutcome outcome = postAndWait(poster, c.url, "id=demo&pw=demo");
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(outcome.httpStatus, c.status);
        EXPECT_FALSE(outcome.failure.isEmpty());
        EXPECT_TRUE(outcome.failure.startsWith(QLatin1String(c.failure)))
            << outcome.failure.toStdString();
    }
}

TEST(FormPost, OutstandingPostsEachGetTheirOwnOutcome) {
    StandinProcess standin(standinData());
    ASSERT_TRUE(standin.started()) << standin.errors().toStdString();
    FormPost poster;
    QStringList results;
    QEventLoop loop;
    auto collect = [&](const QString& tag) {
        return [&, tag](const PostOutcome& outcome) {
            results << tag + ':' + (outcome.completed ? outcome.title() : outcome.failure);
            if (results.size() == 2) loop.quit();
        };
    };
    poster.post(standin.url(QStringLiteral("/login_Mailora.php")), "id=demo&pw=demo",
                collect(QStringLiteral("login")));
    poster.post(standin.url(QStringLiteral("/rundel_Nexcel.php")), "id=demo&pw=bad",
                collect(QStringLiteral("fallback")));
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    results.sort();
    EXPECT_EQ(results, (QStringList{QStringLiteral("fallback:2015-07-01|v8.1|NO|0|0|"),
                                    QStringLiteral("login:2015-07-01|v8.1|OK|0|0|")}));
}

TEST(FormPost, RefusesReplyPagesTooLargeOrTooDeepToRead) {
    const QByteArray large = "<title>a|b</title>" + QByteArray(maxPageBytes + 1, 'x');
    const QByteArray deep = "<title>a|b</title>" + QByteArray("<div>").repeated(20000);
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n";
    struct Case {
        const char* what;
        QByteArray response;
        const char* failure;
    };
    const Case cases[] = {
        {"announced larger",
         head + "Content-Length: " + QByteArray::number(large.size()) + "\r\n\r\n" + large,
         "the reply page is larger than 4 MB"},
        {"larger up to the close", head + "\r\n" + large, "the reply page is larger than 4 MB"},
        {"nested 20,000 deep",
         head + "Content-Length: " + QByteArray::number(deep.size()) + "\r\n\r\n" + deep,
         "the reply cannot be read: the page nests elements more than 512 deep"},
    };
    FormPost poster;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CannedServer server(c.response);
        PostOutcome outcome =
            postAndWait(poster, server.url(QStringLiteral("/addr2015.php")), "x=1");
        EXPECT_FALSE(outcome.completed);
        EXPECT_EQ(outcome.failure, QString::fromLatin1(c.failure));
    }
}

}  // namespace
}  // namespace mailora::testing
