#include "service/handshake.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimer>

#include "base/prompter.h"
#include "service/handshakeMessages.h"
#include "tests/support/cannedServer.h"
#include "tests/support/netWait.h"
#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

using Kind = HandshakeOutcome::Kind;

// A service version equal to either of these texts offers no upgrade: v8.1 and v8.0 pass quietly,
// v9.0 does not.
const LocalVersions localVersions{QStringLiteral("v8.1"), QStringLiteral("v8.0")};

HandshakeFields login(const QString& id, const QString& password) {
    return {.id = id,
            .password = password,
            .reportedVersion = QStringLiteral("v8.0"),
            .hostLabel = QStringLiteral("LibreOffice Calc"),
            .osVersionText = QStringLiteral("Linux")};
}

// Gives an address on a port from closedPort(), so that a connection to it fails. The path is put
// straight after the port number and must therefore begin with a slash.
QUrl closedUrl(const char* path) {
    const quint16 port = closedPort();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(path)));
}

Endpoints endpointsOf(const QUrl& login, const QUrl& fallback) {
    Endpoints e;
    e.login = login;
    e.handshakeFallback = fallback;
    return e;
}

// Both addresses lead to the same process and differ only in their path, which is why postsTo
// counts by path.
Endpoints standinEndpoints(const StandinProcess& s) {
    return endpointsOf(s.url(QString::fromLatin1(loginPath)),
                       s.url(QString::fromLatin1(handshakeFallbackPath)));
}

StandinProcess standin(const QStringList& more = {}) {
    return StandinProcess(QStringList{QStringLiteral("--data"), StandinProcess::dataDir()} + more);
}

// How many requests of the stand-in's log went to this path.
int postsTo(StandinProcess& s, const char* path) {
    // The space after the path keeps a longer path that merely begins with this one from being
    // counted.
    return static_cast<int>(s.errors().count(QStringLiteral("POST %1 ").arg(QLatin1String(path))));
}

TEST(Handshake, AnAcceptedLoginBringsTheDataDateAndVersion) {
    StandinProcess service = standin();
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Handshake handshake(standinEndpoints(service));
    const HandshakeOutcome outcome =
        handshake.run(login(QStringLiteral("demo"), QStringLiteral("demo")), localVersions);
    EXPECT_EQ(outcome.kind, Kind::accepted) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.reply.dataDate, QStringLiteral("2015-07-01"));
    EXPECT_EQ(outcome.serviceVersion, QStringLiteral("v8.1"));
    EXPECT_FALSE(outcome.upgradeOffered);
    EXPECT_TRUE(outcome.noticeLines.isEmpty());
    EXPECT_EQ(outcome.posts, 1);
    // An accepted login alone does not sign in: the same outcome gives signedIn with a yes to the
    // consent question and halted with a no.
    EXPECT_EQ(runStateAfter(outcome, ConsentAnswer::yes, RunState::notSignedIn),
              RunState::signedIn);
    EXPECT_EQ(runStateAfter(outcome, ConsentAnswer::no, RunState::notSignedIn), RunState::halted);
    // The password field of the form must not turn up in the service's log.
    EXPECT_FALSE(service.errors().contains(QStringLiteral("pw=")));
}

// A refusal is a complete reply, so the form is not sent on to the fallback address and posts
// stays at 1. The consent question is not reached, and runStateAfter hands back the state it was
// given.
TEST(Handshake, ARefusedLoginLeavesTheRunStateAsItWas) {
    StandinProcess service = standin();
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Handshake handshake(standinEndpoints(service));
    const HandshakeOutcome outcome =
        handshake.run(login(QStringLiteral("demo"), QStringLiteral("wrong")), localVersions);
    EXPECT_EQ(outcome.kind, Kind::refused);
    EXPECT_TRUE(outcome.reply.refused());
    EXPECT_EQ(outcome.posts, 1);
    EXPECT_EQ(runStateAfter(outcome, ConsentAnswer::notAsked, RunState::notSignedIn),
              RunState::notSignedIn);
}

TEST(Handshake, VersionsOtherThanEitherLocalTextOfferTheUpgrade) {
    struct Case {
        const char* version;
        bool offered;
    };
    // The middle case shows that the texts are compared with both local versions: v8.0 differs
    // from the first one, v8.1, and still offers nothing. An offer does not change the kind, which
    // is accepted in all three cases.
    const Case cases[] = {{"v8.1", false}, {"v8.0", false}, {"v9.0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        StandinProcess service = standin({QStringLiteral("--version"), QLatin1String(c.version)});
        ASSERT_TRUE(service.started()) << service.errors().toStdString();
        Handshake handshake(standinEndpoints(service));
        const HandshakeOutcome outcome =
            handshake.run(login(QStringLiteral("demo"), QStringLiteral("demo")), localVersions);
        EXPECT_EQ(outcome.kind, Kind::accepted);
        EXPECT_EQ(outcome.upgradeOffered, c.offered);
        EXPECT_EQ(outcome.serviceVersion, QLatin1String(c.version));
    }
}

TEST(Handshake, ANoticeIsShownOneLinePerSlash) {
    StandinProcess service =
        standin({QStringLiteral("--notice"), QStringLiteral("점검 안내/오늘 밤/서비스 중지")});
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Handshake handshake(standinEndpoints(service));
    const HandshakeOutcome outcome =
        handshake.run(login(QStringLiteral("demo"), QStringLiteral("demo")), localVersions);
    ASSERT_EQ(outcome.kind, Kind::accepted);
    const QStringList lines{QStringLiteral("점검 안내"), QStringLiteral("오늘 밤"),
                            QStringLiteral("서비스 중지")};
    EXPECT_EQ(outcome.noticeLines, lines);
    EXPECT_FALSE(outcome.endsProgram);
    Settings settings = Settings::defaults();
    const MessageText shown = noticeMessage(outcome.noticeLines, settings);
    EXPECT_EQ(shown.title, QString::fromUtf16(applicationTitle));
    // Each notice line has a carriage return before it; three spaces, two more returns and the
    // site's short address close the text. The address is taken from the same settings that were
    // passed in, so the check holds whatever the default is.
    EXPECT_EQ(shown.text, QStringLiteral("\r점검 안내\r오늘 밤\r서비스 중지   \r\r") +
                              settings.siteShortAddress);
}

// The mark in the notice sets endsProgram while the kind remains accepted, so a caller that looks
// at the kind alone would carry on.
TEST(Handshake, ANoticeWithTheMarkEndsTheProgram) {
    StandinProcess service =
        standin({QStringLiteral("--notice"), QStringLiteral("☞ 새 버전을 설치하세요")});
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Handshake handshake(standinEndpoints(service));
    const HandshakeOutcome outcome =
        handshake.run(login(QStringLiteral("demo"), QStringLiteral("demo")), localVersions);
    ASSERT_EQ(outcome.kind, Kind::accepted);
    EXPECT_TRUE(outcome.endsProgram);
}

TEST(Handshake, NavigationFailuresTurnToTheDownloadServerOnce) {
    StandinProcess service = standin();
    // This process answers its first request with an error. As both addresses lead to it, the
    // login post uses up the error and the fallback post gets a proper reply.
    StandinProcess failing = standin({QStringLiteral("--error-first"), QStringLiteral("1")});
    ASSERT_TRUE(service.started() && failing.started());
    struct Case {
        const char* what;
        Endpoints endpoints;
        Kind kind;
        const char* marker;
    };
    const Case cases[] = {
        {"no connection to the site",
         endpointsOf(closedUrl(loginPath), standinEndpoints(service).handshakeFallback),
         Kind::accepted, "v8.1"},
        {"an HTTP error from the site", standinEndpoints(failing), Kind::accepted, "v8.1"},
        {"no connection to either",
         endpointsOf(closedUrl(loginPath), closedUrl(handshakeFallbackPath)), Kind::networkFailure,
         Handshake::fallbackMarker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Handshake handshake(c.endpoints);
        const HandshakeOutcome outcome =
            handshake.run(login(QStringLiteral("demo"), QStringLiteral("demo")), localVersions);
        EXPECT_EQ(outcome.kind, c.kind) << outcome.failure.toStdString();
        // Two posts are made in every case, also when the second fails: a failed fallback is not
        // tried again.
        EXPECT_EQ(outcome.posts, 2);
        // serviceVersion doubles as the retry marker. A reply overwrites it with the real version;
        // with no reply from either address the marker is still there at the end.
        EXPECT_EQ(outcome.serviceVersion, QLatin1String(c.marker));
        if (c.kind == Kind::networkFailure) {
            EXPECT_FALSE(outcome.failure.isEmpty());
            // A network failure halts the run even when the consent answer is yes.
            EXPECT_EQ(runStateAfter(outcome, ConsentAnswer::yes, RunState::notSignedIn),
                      RunState::halted);
        }
    }
    // Only the second case uses this process, so its log must show one post to each path after the
    // whole loop.
    EXPECT_EQ(postsTo(failing, loginPath), 1);
    EXPECT_EQ(postsTo(failing, handshakeFallbackPath), 1);
}

// Both posts time out: the failure tells the whole wait, not one post's time-out.
TEST(Handshake, AFailureAfterBothPostsTellsTheWholeWait) {
    // The answer comes after 3000 ms, well past the 400 ms allowed for a post, so both posts run
    // out of time.
    StandinProcess slow = standin({QStringLiteral("--delay"), QStringLiteral("3000")});
    ASSERT_TRUE(slow.started());
    Handshake handshake(standinEndpoints(slow), std::chrono::milliseconds(400));
    const HandshakeOutcome outcome =
        handshake.run(login(QStringLiteral("demo"), QStringLiteral("demo")), localVersions);
    ASSERT_EQ(outcome.kind, Kind::networkFailure);
    EXPECT_EQ(outcome.posts, 2);
    // Picks the total out of the end of the failure text, such as 0.8 from "; 0.8 s in all)".
    const QRegularExpression total(QStringLiteral("; ([0-9.]+) s in all\\)$"));
    const QRegularExpressionMatch match = total.match(outcome.failure);
    ASSERT_TRUE(match.hasMatch()) << outcome.failure.toStdString();
    // Two waits of 400 ms make 0.8 s; the time of a single post would read about 0.4 and fail
    // here. There is no upper bound, since a busy machine may take longer.
    EXPECT_GE(match.captured(1).toDouble(), 0.8) << outcome.failure.toStdString();
}

TEST(Handshake, ATitleWithTwoSeparatorsSendsTheFormToTheDownloadServer) {
    // The title has two separators, one too few for a reply. The declared length counts the whole
    // body: 43 bytes of markup and title plus the four x characters make 47.
    CannedServer site(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 47\r\n"
        "Connection: close\r\n\r\n<html><title>2015.07|v8.1|OK</title></html>xxxx");
    StandinProcess server = standin();
    ASSERT_TRUE(server.started());
    Handshake handshake(endpointsOf(site.url(QString::fromLatin1(loginPath)),
                                    server.url(QString::fromLatin1(handshakeFallbackPath))));
    const HandshakeOutcome outcome =
        handshake.run(login(QStringLiteral("demo"), QStringLiteral("demo")), localVersions);
    EXPECT_EQ(outcome.kind, Kind::accepted);
    EXPECT_EQ(outcome.posts, 2);
    EXPECT_EQ(postsTo(server, handshakeFallbackPath), 1);
    // The retry marker stays until the reply, so a failure of the download server would still
    // turn to it once more.
    EXPECT_EQ(outcome.serviceVersion, QStringLiteral("v8.1"));
}

TEST(Handshake, PagesWithoutAReplyAreRetriedABoundedNumberOfTimes) {
    struct Case {
        const char* what;
        QString id;
        int plainPages;
        Kind kind;
        int posts;
    };
    // The bound of 3 passed to Handshake below counts retries, not posts: with 100 plain pages
    // there is one first post and three retries, 4 in all. One plain page costs a single retry,
    // and without an id there is none, so the first page already ends in noReply.
    const Case cases[] = {
        {"one page without a reply", QStringLiteral("demo"), 1, Kind::accepted, 2},
        {"pages without a reply only", QStringLiteral("demo"), 100, Kind::noReply, 4},
        {"no id to retry with", QString(), 1, Kind::noReply, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandinProcess service =
            standin({QStringLiteral("--plain-first"), QString::number(c.plainPages)});
        ASSERT_TRUE(service.started());
        Handshake handshake(standinEndpoints(service), std::chrono::milliseconds(10000), 3);
        const HandshakeOutcome outcome =
            handshake.run(login(c.id, QStringLiteral("demo")), localVersions);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.posts, c.posts);
        // Every post after the first goes to the fallback path, so 4 posts leave 3 there.
        EXPECT_EQ(postsTo(service, handshakeFallbackPath), c.posts - 1);
    }
}

TEST(Handshake, ARunAfterACancelTakesOnlyItsOwnReply) {
    StandinProcess service = standin({QStringLiteral("--delay"), QStringLiteral("1000")});
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Handshake handshake(standinEndpoints(service));
    // The timer fires only once run() handles events, so the cancel arrives while the first run is
    // waiting rather than before it starts.
    QTimer::singleShot(0, [&] { handshake.cancel(); });
    // The wrong password makes this run's late reply a refusal, so it would be noticed if the next
    // run, which must be accepted, took it for its own.
    const HandshakeOutcome cancelled =
        handshake.run(login(QStringLiteral("demo"), QStringLiteral("wrong")), localVersions);
    ASSERT_EQ(cancelled.kind, Kind::cancelled);
    // The cancelled run's refusal comes in while this run waits for its own answer.
    const HandshakeOutcome outcome =
        handshake.run(login(QStringLiteral("demo"), QStringLiteral("demo")), localVersions);
    EXPECT_EQ(outcome.kind, Kind::accepted) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.posts, 1);
}

TEST(HandshakeReply, ReadsTheTitleFields) {
    struct Case {
        const char* title;
        bool reply;
        const char* notice;
    };
    // A reply needs at least three separators, even with nothing after the last. The notice is the
    // sixth field, and a title that ends earlier gives an empty one.
    const Case cases[] = {
        {"2015.07|v8.1|OK", false, ""},
        {"2015.07|v8.1|OK|", true, ""},
        {"2015.07|v8.1|OK|0|0|안내|7|8|9|10|11|12|13", true, "안내"},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::optional<HandshakeReply> reply = readHandshakeReply(QString::fromUtf8(c.title));
        ASSERT_EQ(reply.has_value(), c.reply);
        // There is nothing to read from an empty optional; the cases without a reply end here.
        if (!reply) continue;
        EXPECT_EQ(reply->dataDate, QStringLiteral("2015.07"));
        EXPECT_EQ(reply->version, QStringLiteral("v8.1"));
        EXPECT_EQ(reply->notice, QString::fromUtf8(c.notice));
    }
}

TEST(HandshakeReply, ALongNoticeIsCut) {
    const QString notice = QStringLiteral("안내/").repeated(100000);
    const std::optional<HandshakeReply> reply =
        readHandshakeReply(QStringLiteral("2015.07|v8.1|OK|0|0|") + notice + QStringLiteral("|7"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->notice, notice.left(2000));
    // The 2000 characters kept hold 666 whole groups of three, 1998 characters, and then two more
    // without their slash: 666 lines and a last one make 667.
    EXPECT_EQ(noticeLines(reply->notice).size(), 667);
}

}  // namespace
}  // namespace mailora::testing
