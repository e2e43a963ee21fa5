/*
 * Runs FormPost against servers on the local machine and checks what a post sends and what its
 * outcome reports. CannedServer plays back fixed bytes, which suits malformed, oversized,
 * redirecting or slow answers, while StandinProcess acts as the whole service with switchable
 * faults. In most tests postAndWait turns the callback interface into a plain return value; the
 * one on outstanding posts runs its own event loop. A completed outcome is read through title()
 * and bodyHtml(), a failed one through failure and httpStatus.
 */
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
    // The announced length must match the page: 20 bytes of title element and 14 of body element
    // make 34.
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
    // The blank line ends the headers, so this also proves that the form's bytes follow unchanged
    // and that nothing comes after them.
    EXPECT_TRUE(request.endsWith("\r\n\r\n" + body));
}

TEST(FormPost, ReportsNavigationFailures) {
    // Just the first request to this process gets the error, so it can serve one case only;
    // another case reusing it would get a normal page.
    StandinProcess failing(standinData() +
                           QStringList{QStringLiteral("--error-first"), QStringLiteral("1")});
    // The delay is ten times the 300 ms time-out set below, which leaves a slow machine room
    // without letting the answer win.
    StandinProcess slow(standinData() +
                        QStringList{QStringLiteral("--delay"), QStringLiteral("3000")});
    ASSERT_TRUE(failing.started() && slow.started());
    struct Case {
        const char* what;
        QUrl url;
        // Stays 0 when no status line arrived, which tells a lost connection or a time-out from an
        // HTTP error.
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
    // The limit shows up in the expected text, 300 ms as "0.3 s", so the two must be changed
    // together.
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
    // The returned callback runs after collect has returned, so it keeps its own copy of tag; a
    // reference would dangle. The results and the loop belong to the test and outlive both posts,
    // so references are enough for them.
    auto collect = [&](const QString& tag) {
        return [&, tag](const PostOutcome& outcome) {
            results << tag + ':' + (outcome.completed ? outcome.title() : outcome.failure);
            if (results.size() == 2) loop.quit();
        };
    };
    // Neither post can finish before the loop runs, so both are outstanding together. The
    // differing passwords give differing titles, OK and NO, which would expose swapped outcomes.
    poster.post(standin.url(QStringLiteral("/login_Mailora.php")), "id=demo&pw=demo",
                collect(QStringLiteral("login")));
    poster.post(standin.url(QStringLiteral("/rundel_Nexcel.php")), "id=demo&pw=bad",
                collect(QStringLiteral("fallback")));
    // A lost callback would otherwise hang the test; after 30 s the loop ends and the comparison
    // fails on the missing entry.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    // The replies may arrive in either order; sorting puts "fallback" before "login" whichever
    // came first.
    results.sort();
    EXPECT_EQ(results, (QStringList{QStringLiteral("fallback:2015-07-01|v8.1|NO|0|0|"),
                                    QStringLiteral("login:2015-07-01|v8.1|OK|0|0|")}));
}

TEST(FormPost, RefusesReplyPagesTooLargeOrTooDeepToRead) {
    // The filler alone is one byte over the limit, so the page is too large however the title is
    // counted.
    const QByteArray large = "<title>a|b</title>" + QByteArray(maxPageBytes + 1, 'x');
    // 20,000 tags of five bytes make about 100 KB, far below the size limit, so only the nesting
    // can get this page refused.
    const QByteArray deep = "<title>a|b</title>" + QByteArray("<div>").repeated(20000);
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n";
    struct Case {
        const char* what;
        QByteArray response;
        const char* failure;
    };
    // The size limit is met in two ways: from the announced length, and without one, where the
    // size shows only as bytes arrive until the close.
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

TEST(FormPost, FollowsNoRedirect) {
    // The form would carry the account and the addresses to whatever host the reply names.
    CannedServer elsewhere(
        "HTTP/1.1 200 OK\r\nContent-Length: 24\r\nConnection: close\r\n\r\n"
        "<title>a|b|c|d</title>xx");
    const QByteArray target = elsewhere.url(QStringLiteral("/steal.php")).toEncoded();
    FormPost poster;
    // All five are listed because HTTP clients treat them differently: 307 and 308 ask for the
    // same method and body again, while 303 turns the request into a GET.
    for (const char* status : {"301 Moved Permanently", "302 Found", "303 See Other",
                               "307 Temporary Redirect", "308 Permanent Redirect"}) {
        SCOPED_TRACE(status);
        CannedServer redirect(QByteArray("HTTP/1.1 ") + status + "\r\nLocation: " + target +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        const PostOutcome outcome = postAndWait(
            poster, redirect.url(QStringLiteral("/login_Mailora.php")), "id=demo&pw=secret");
        EXPECT_FALSE(outcome.completed);
        // The first three characters are the code, so "307 Temporary Redirect" gives 307: the
        // redirect itself is the outcome's status.
        EXPECT_EQ(outcome.httpStatus, QByteArray(status).left(3).toInt());
        // The refused target is named in the failure, so that the user can see where the service
        // pointed.
        EXPECT_TRUE(outcome.failure.contains(QString::fromLatin1(target)))
            << outcome.failure.toStdString();
    }
    // Counted after all five rounds, so a single followed redirect would show here even if its
    // outcome looked right.
    EXPECT_EQ(elsewhere.connections(), 0);
}

TEST(FormPost, AServerThatDripsItsAnswerMeetsTheDeadline) {
    // The page is 421 bytes; at 20 ms a byte it alone takes over 8 s, far past the deadline of
    // half a second.
    const QByteArray page = "<title>" + QByteArray(400, 'x') + "|b|c|d</title>";
    CannedServer drip("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(page.size()) +
                          "\r\nConnection: close\r\n\r\n" + page,
                      std::chrono::milliseconds(20));
    FormPost poster;
    poster.setTimeout(std::chrono::seconds(5));  // each byte comes well within it
    // A time-out between bytes is never reached by a steady drip, so a separate limit on the whole
    // answer has to end the post.
    poster.setDeadline(std::chrono::milliseconds(500));
    const PostOutcome outcome =
        postAndWait(poster, drip.url(QStringLiteral("/login_Mailora.php")), "id=demo");
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(outcome.failure, QStringLiteral("no complete answer within 0.5 s"));
}

TEST(FormPost, NoControlCharacterOfTheServiceComesThrough) {
    // Control characters come both raw and as character references such as &#27;, so stripping
    // them before the references are decoded would not be enough. The literal breaks off after
    // \x9B because the following "31" are hex digits and would be read as part of the escape.
    const QByteArray page =
        "<title>2015-07-01|v8.1|OK|0|0|\x1B]0;owned\x07\x1B[2J\xC2\x9B"
        "31mnotice&#27;[2J&#x1b;]0;title&#7;&#x9b;</title>"
        "<body>12|\x1B[1m03700^\r\n13|N^</body>";
    CannedServer server(
        "HTTP/1.1 500 \x1B[2JBroken\r\nContent-Type: text/html; charset=utf-8\r\n"
        "Content-Length: " +
        QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
    CannedServer good(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n"
        "Content-Length: " +
        QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
    FormPost poster;
    const PostOutcome failed = postAndWait(poster, server.url(QStringLiteral("/a")), "x=1");
    // The reason phrase is the server's text as well: its escape character is dropped and the
    // printable rest, "[2J", stays.
    EXPECT_EQ(failed.failure, QStringLiteral("HTTP 500 [2JBroken"));
    const PostOutcome outcome = postAndWait(poster, good.url(QStringLiteral("/a")), "x=1");
    ASSERT_TRUE(outcome.completed) << outcome.failure.toStdString();
    const QString& title = outcome.title();
    EXPECT_TRUE(title.startsWith(QStringLiteral("2015-07-01|v8.1|OK|0|0|")));
    EXPECT_TRUE(title.contains(QStringLiteral("31mnotice[2J]0;title"))) << title.toStdString();
    // Covers the control characters below the space, and DEL with the range up to 0x9F, which the
    // UTF-8 pair C2 9B decodes into.
    for (const QChar c : title)
        EXPECT_FALSE(c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            << title.toStdString();
    // The body keeps its carriage return and line feed, unlike the title, while the escape before
    // "[1m" is gone.
    EXPECT_EQ(outcome.bodyHtml(), QStringLiteral("12|[1m03700^\r\n13|N^"));
}

}  // namespace
}  // namespace mailora::testing
