#include "app/loginFlow.h"

#include <gtest/gtest.h>

#include "store/registry.h"
#include "tests/app/appFixture.h"
#include "tests/support/cannedServer.h"
#include "tests/support/netWait.h"
#include "tests/support/recordingPrompter.h"
#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

using Kind = LoginStep::Kind;

// A loopback address with a port from closedPort(); the network failure test relies on connections
// to it failing.
QUrl closedSite() {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
}

// Wraps a title in a complete HTTP response, because the flow reads the service's reply from the
// page title, with fields parted by |. The length is counted from the finished body: for a|b|c it
// is 19 + 5 + 35 = 59 bytes.
QByteArray pageWithTitle(const QByteArray& title) {
    const QByteArray body = "<html><head><title>" + title + "</title></head><body></body></html>";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

class LoginFlowTest : public AppTest {
  protected:
    // The order of the members matters, as they are built in the order declared: memory needs
    // keyring, and flow needs state, prompter, settings and memory, so it comes last. The hooks
    // capture this, so a Session must stay where it was built and not be copied or moved.
    struct Session {
        ProgramState state;
        RecordingPrompter prompter;
        Settings settings;
        MemoryKeyring keyring;
        LoginMemory memory{keyring};
        QList<QUrl> opened;
        std::vector<bool> topmost;
        bool hostQuit = false;
        LoginFlow flow;

        explicit Session(Settings s)
            : settings(std::move(s)),
              flow(state, prompter, settings, memory,
                   {.openUrl = [this](const QUrl& u) { opened << u; },
                    .setTopmost = [this](bool on) { topmost.push_back(on); },
                    .quitHost = [this] { hostQuit = true; }}) {
            state.osVersionText = systemOsVersionText();
        }
        QString titleAt(size_t i) const {
            return QString::fromStdU16String(prompter.shown().at(i).title);
        }
    };

    // Further options go after the data folder; tests use them to set the version or the notice
    // the service announces.
    static StandinProcess standin(const QStringList& more = {}) {
        return StandinProcess(QStringList{QStringLiteral("--data"), StandinProcess::dataDir()} +
                              more);
    }

    // With both flags on, an accepted login leaves the id in the registry and the password in the
    // keyring.
    const LoginEntry demo{QStringLiteral("demo"), QStringLiteral("demo"), true, true};
};

TEST_F(LoginFlowTest, EmptyBoxesSendNothing) {
    Session s(settingsFor(closedSite()));
    EXPECT_EQ(s.flow.submit({QString(), QStringLiteral("pw")}).kind, Kind::emptyId);
    EXPECT_EQ(s.flow.submit({QStringLiteral("kim"), QString()}).kind, Kind::emptyPassword);
    EXPECT_TRUE(s.prompter.shown().empty());
}

TEST_F(LoginFlowTest, AnAcceptedLoginAsksConsentOnceSignsInAndRemembers) {
    StandinProcess service = standin();
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Session s(settingsFor(service.url(QString())));
    EXPECT_EQ(s.flow.submit(demo).kind, Kind::close);
    ASSERT_EQ(s.prompter.shown().size(), 1u);
    EXPECT_EQ(s.titleAt(0), QStringLiteral(" Mailora 서비스 이용동의"));
    EXPECT_EQ(s.prompter.shown()[0].buttons, MessageButtons::yesNo);
    EXPECT_EQ(s.state.runState, RunState::signedIn);
    // No answer was queued, so this yes is what the prompter gives by default. Other tests rely on
    // it to get past the consent question.
    EXPECT_EQ(s.state.consentAnswer, ConsentAnswer::yes);
    EXPECT_EQ(s.state.serviceDataDate, QStringLiteral("2015-07-01"));
    EXPECT_EQ(s.topmost, std::vector<bool>{true});
    const QString key = QString::fromLatin1(loginKey);
    EXPECT_EQ(regReadValue(RegRoot::currentUser, key, QStringLiteral("id")).toText(),
              QStringLiteral("demo"));
    // The password is kept apart from the id: it is looked for in the keyring, not under the
    // registry key.
    EXPECT_EQ(s.keyring.entries.value(QString::fromLatin1(passwordEntry)), QStringLiteral("demo"));

    // Consent given once is not asked again.
    s.state.runState = RunState::notSignedIn;
    // Just runState was put back. The state still holds the earlier yes, so the message count
    // stays at 1.
    EXPECT_EQ(s.flow.submit(demo).kind, Kind::close);
    EXPECT_EQ(s.prompter.shown().size(), 1u);
    EXPECT_EQ(s.state.runState, RunState::signedIn);
}

TEST_F(LoginFlowTest, RefusedConsentHaltsAndIsAskedAgainNextTime) {
    StandinProcess service = standin();
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Session s(settingsFor(service.url(QString())));
    // The answers are used up in order: no for the first submit, yes for the second.
    s.prompter.answers = {MessageAnswer::no, MessageAnswer::yes};
    // A refusal closes the login with the same kind as a success; runState is what tells them
    // apart.
    EXPECT_EQ(s.flow.submit(demo).kind, Kind::close);
    EXPECT_EQ(s.state.runState, RunState::halted);
    EXPECT_EQ(s.state.consentAnswer, ConsentAnswer::no);
    // The halted state left by the refusal does not block a new attempt.
    EXPECT_EQ(s.flow.submit(demo).kind, Kind::close);
    EXPECT_EQ(s.prompter.shown().size(), 2u);
    EXPECT_EQ(s.state.runState, RunState::signedIn);
}

TEST_F(LoginFlowTest, ARefusedLoginShowsItsMessageAndWritesNothing) {
    StandinProcess service = standin();
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Session s(settingsFor(service.url(QString())));
    // Both flags ask for the login to be remembered, so the empty registry and keyring below are
    // due to the refusal and not to the flags.
    EXPECT_EQ(s.flow.submit({QStringLiteral("demo"), QStringLiteral("wrong"), true, true}).kind,
              Kind::refused);
    ASSERT_EQ(s.prompter.shown().size(), 1u);
    EXPECT_EQ(s.titleAt(0), QStringLiteral("로그인 실패"));
    EXPECT_EQ(s.prompter.shown()[0].icon, MessageIcon::critical);
    // Unlike a network failure, a refusal does not halt, so another attempt can follow.
    EXPECT_EQ(s.state.runState, RunState::notSignedIn);
    EXPECT_FALSE(regKeyExists(RegRoot::currentUser, QString::fromLatin1(loginKey)));
    EXPECT_TRUE(s.keyring.entries.isEmpty());
}

TEST_F(LoginFlowTest, TwoNetworkFailuresGiveOneMessageAndHalt) {
    Session s(settingsFor(closedSite()));
    EXPECT_EQ(s.flow.submit(demo).kind, Kind::stayOpen);
    ASSERT_EQ(s.prompter.shown().size(), 1u);
    EXPECT_EQ(s.titleAt(0), QStringLiteral("네트워크 에러"));
    EXPECT_EQ(s.prompter.shown()[0].icon, MessageIcon::exclamation);
    EXPECT_EQ(s.state.runState, RunState::halted);
}

// What the user is told names what happened: no connection, an error status, or pages the
// program cannot read; only the first is a matter of the internet connection.
TEST_F(LoginFlowTest, AServiceThatAnswersBadlyIsNotCalledANetworkFault) {
    const QByteArray error500 =
        "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    // Each case pairs one canned response with the title and a piece of the text that the message
    // must have.
    struct Case {
        const char* what;
        QByteArray response;
        QString title;
        QString says;
    } cases[] = {
        {"HTTP 500", error500, QStringLiteral("서비스 오류"), QStringLiteral("(HTTP 500)")},
        {"a page without a reply", pageWithTitle("maintenance"), QStringLiteral("서비스 응답 오류"),
         QStringLiteral("페이지를 읽을 수 없습니다")},
    };
    for (const Case& c : cases) {
        CannedServer site(c.response);
        Settings settings = settingsFor(site.url(QString()));
        // The fallback must meet the same bad answer as the first request; a sound reply from
        // elsewhere could still let the login succeed.
        settings.downloadUrl = site.url(QString()).toString(QUrl::StripTrailingSlash);
        Session s(settings);
        EXPECT_EQ(s.flow.submit(demo).kind, Kind::stayOpen) << c.what;
        ASSERT_EQ(s.prompter.shown().size(), 1u) << c.what;
        EXPECT_EQ(s.titleAt(0), c.title) << c.what;
        const QString text = QString::fromStdU16String(s.prompter.shown()[0].text);
        EXPECT_TRUE(text.contains(c.says)) << c.what << ": " << text.toStdString();
        // This is the advice to check the internet connection, which would mislead when a server
        // did answer.
        EXPECT_FALSE(text.contains(QStringLiteral("인터넷 연결을 확인"))) << c.what;
        EXPECT_EQ(s.state.runState, RunState::halted) << c.what;
    }
}

TEST_F(LoginFlowTest, TheConsentQuestionNamesTheListsOwnAddressColumns) {
    StandinProcess service = standin();
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Session s(settingsFor(service.url(QString())));
    // The layout is changed before submit, because the question takes its sheet name and column
    // letters from the state at that moment.
    s.state.layout.sheet = u"등기";
    s.state.layout.address = 'G';
    s.state.layout.detail = 'H';
    EXPECT_EQ(s.flow.submit(demo).kind, Kind::close);
    ASSERT_EQ(s.prompter.shown().size(), 1u);
    const QString text = QString::fromStdU16String(s.prompter.shown()[0].text);
    EXPECT_TRUE(text.contains(QStringLiteral("주소(등기 시트의 G, H열)"))) << text.toStdString();
    // Finding D,E here would mean that the question ignored the list's own layout.
    EXPECT_FALSE(text.contains(QStringLiteral("D,E"))) << text.toStdString();
}

TEST_F(LoginFlowTest, ATitleWithTwoSeparatorsGoesToTheDownloadServer) {
    // Two separators give three fields, too few for a login reply, so the flow goes on to the
    // download server. The site serves this page while the downloads stay with the working
    // service.
    CannedServer site(pageWithTitle("a|b|c"));
    StandinProcess service = standin();
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Settings settings = settingsFor(service.url(QString()));
    settings.siteUrl = site.url(QString()).toString(QUrl::StripTrailingSlash);
    Session s(settings);
    EXPECT_EQ(s.flow.submit(demo).kind, Kind::close);
    EXPECT_EQ(s.state.runState, RunState::signedIn);
    // The service's own log proves that the second request arrived there; the sign-in alone would
    // not show which server answered.
    EXPECT_TRUE(service.errors().contains(QStringLiteral("POST /rundel_Nexcel.php")));
}

TEST_F(LoginFlowTest, ATitleWithThreeSeparatorsIsAcceptedWithoutANotice) {
    // Three separators give four fields: 2015-07-01, v8.1, OK and 1. The version is the program's
    // own, so no upgrade question comes, and no text follows that could be shown as a notice.
    CannedServer site(pageWithTitle("2015-07-01|v8.1|OK|1"));
    Session s(settingsFor(site.url(QString())));
    EXPECT_EQ(s.flow.submit(demo).kind, Kind::close);
    EXPECT_EQ(s.state.runState, RunState::signedIn);
    ASSERT_EQ(s.prompter.shown().size(), 1u);  // the consent question only
}

TEST_F(LoginFlowTest, AnotherVersionAsksAndYesOpensTheDownloadPageAndEnds) {
    StandinProcess service = standin({QStringLiteral("--version"), QStringLiteral("v9.0")});
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Session s(settingsFor(service.url(QString())));
    EXPECT_EQ(s.flow.submit(demo).kind, Kind::programEnds);
    ASSERT_EQ(s.prompter.shown().size(), 2u);
    EXPECT_EQ(s.titleAt(0), QStringLiteral(" 업그레이드 알림 (v9.0)"));
    // The second message bears the program's title, not that of the consent question: the program
    // ends before consent is asked.
    EXPECT_EQ(s.titleAt(1), QString::fromUtf16(applicationTitle));
    ASSERT_EQ(s.opened.size(), 1);
    EXPECT_EQ(s.opened[0].path(), QStringLiteral("/mailoraNexcelDN.htm"));
    EXPECT_FALSE(s.hostQuit);  // the host stays

    // The queued no answers the upgrade question. The consent question then gets the default yes,
    // without which the login would halt instead of signing in.
    Session no(settingsFor(service.url(QString())));
    no.prompter.answers = {MessageAnswer::no};
    EXPECT_EQ(no.flow.submit(demo).kind, Kind::close);
    EXPECT_EQ(no.state.runState, RunState::signedIn);
}

TEST_F(LoginFlowTest, TheNoticeIsShownLineByLineAndItsMarkEndsTheProgram) {
    {
        StandinProcess service =
            standin({QStringLiteral("--notice"), QStringLiteral("점검 안내/오늘 밤/중지")});
        ASSERT_TRUE(service.started()) << service.errors().toStdString();
        Session s(settingsFor(service.url(QString())));
        EXPECT_EQ(s.flow.submit(demo).kind, Kind::close);
        ASSERT_EQ(s.prompter.shown().size(), 2u);
        EXPECT_EQ(s.prompter.shown()[0].icon, MessageIcon::information);
        // The slashes of the option mark the line breaks. Each of the three lines comes after a
        // carriage return, then follow three spaces, two more returns and the short address. The
        // second message counted above is the consent question.
        EXPECT_EQ(
            QString::fromStdU16String(s.prompter.shown()[0].text),
            QStringLiteral("\r점검 안내\r오늘 밤\r중지   \r\r") + s.settings.siteShortAddress);
    }
    StandinProcess service =
        standin({QStringLiteral("--notice"), QStringLiteral("새 버전을 받으세요 ☞")});
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    Session s(settingsFor(service.url(QString())));
    // The hand sign at the end of the notice is the mark. It ends the program after this one
    // message, before consent is asked, and unlike the upgrade it also makes the host quit.
    EXPECT_EQ(s.flow.submit(demo).kind, Kind::programEnds);
    EXPECT_EQ(s.prompter.shown().size(), 1u);
    EXPECT_TRUE(s.hostQuit);
}

TEST_F(LoginFlowTest, ActivationFillsTheBoxesAndCancelHalts) {
    Session s(settingsFor(closedSite()));
    // An id of digits is the telling case: read back as a number, 007 would lose its zeros.
    s.memory.save(QStringLiteral("007"), QStringLiteral("pw"), true, true);
    s.state.runState = RunState::signedIn;
    const RememberedLogin login = s.flow.activate();
    EXPECT_EQ(login.id, QStringLiteral("007"));
    EXPECT_EQ(login.password, QStringLiteral("pw"));
    // Activation drops an earlier sign-in, so the state set above does not carry over into the new
    // login.
    EXPECT_EQ(s.state.runState, RunState::notSignedIn);
    s.flow.cancel();
    EXPECT_EQ(s.state.runState, RunState::halted);
}

}  // namespace
}  // namespace mailora::testing
