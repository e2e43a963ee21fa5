/*
 * Drives a SearchSession through its handshake against a canned HTTP server, then through a local
 * search on an in-memory worksheet. The session works on the ProgramState given at construction,
 * so the tests change that state and watch what the session sends, stores or loads. The local path
 * goes from the data directory through loadLocalBook() to run(), which writes its result into the
 * host's cells.
 */
#include "app/searchSession.h"

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "tests/app/appFixture.h"
#include "tests/support/cannedServer.h"
#include "tests/support/memoryHost.h"
#include "tests/support/recordingPrompter.h"

namespace mailora::testing {
namespace {

class SearchSessionTest : public AppTest {};

// Both front ends send one identity: the environment's version, host label and OS text.
TEST_F(SearchSessionTest, TheHandshakeSendsTheStatesIdentityAndAnUnansweredOneIsNoReply) {
    // A well-formed 200 answer whose page holds only a title, so the outcome rests on the page's
    // content and not on a connection error.
    const QByteArray page = "<html><head><title>busy</title></head><body></body></html>";
    CannedServer server("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                        QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
    ProgramState state;
    state.osVersionText = QStringLiteral("Linux 6.1");
    const Settings settings = settingsFor(server.url(QString()));
    SearchSession session(state, settings, {});
    const HandshakeOutcome outcome = session.handshake(QStringLiteral("kim"), QStringLiteral("pw"));
    EXPECT_EQ(outcome.kind, HandshakeOutcome::Kind::noReply);
    // The account is stored in the state even though the handshake got no usable answer.
    EXPECT_EQ(state.accountId, QStringLiteral("kim"));
    const QByteArray request = server.request();
    EXPECT_TRUE(request.contains("pVer=v8.1")) << request.constData();
    // A blank in a form value may travel as + or as %20, so either spelling passes.
    EXPECT_TRUE(request.contains("xVer=LibreOffice+Calc") ||
                request.contains("xVer=LibreOffice%20Calc"))
        << request.constData();
    EXPECT_TRUE(request.contains("osVer=Linux+6.1") || request.contains("osVer=Linux%206.1"))
        << request.constData();
    EXPECT_FALSE(session.handshakeRunning());
}

// A local run reads the book once up front when asked, and a damaged book is reported before
// anything starts.
TEST_F(SearchSessionTest, TheLocalBookIsReadUpFrontAndAMissingOneFails) {
    ProgramState state;
    state.dataDirectory = path(QStringLiteral("nothing-here"));
    const Settings settings = Settings::defaults();
    SearchSession session(state, settings, {});
    EXPECT_THROW(session.loadLocalBook(), Failure);

    state.dataDirectory = QStringLiteral(MAILORA_SHIPPED_BOOK);
    // The directory was changed after the session was built, and this second load succeeds only if
    // the path is read from the state at load time.
    session.loadLocalBook();
    MemoryHost host;
    host.openWorkbook("list.xlsx");
    host.bindWorksheet(u"원본");
    const char16_t* headings[] = {u"성명",     u"직함", u"우편번호", u"주소",
                                  u"상세주소", u"메모", u"상태"};
    // The letter picks the heading: 'C' - 'A' is 2, which puts 우편번호 into C1. The postcode cell C2
    // stays empty, which makes row 2 a candidate for missingPostcodes.
    for (char c = 'A'; c <= 'G'; ++c) host.put({c, 1}, headings[c - 'A']);
    host.put({'A', 2}, u"이서연");
    host.put({'D', 2}, u"서울 종로구 청운동");
    RecordingPrompter prompter;
    const RunResult result = session.run(host, prompter, SearchMode::missingPostcodes, false);
    EXPECT_EQ(result.end, RunResult::End::completed);
    EXPECT_EQ(host.cell({'C', 2}).value, u"110-030");
}

}  // namespace
}  // namespace mailora::testing
