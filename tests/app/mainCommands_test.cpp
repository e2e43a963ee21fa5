/*
 * Drives the program's commands, which are postcode search, dash removal and the site link,
 * against a workbook held in memory, and checks the cells, messages and host calls that come of
 * them. The fixture owns the state, host, prompter and settings that commands() hands to each
 * MainCommands, so a test prepares those first and reads the results from them afterwards.
 * Callbacks take the window's place: they count or record what is asked, and the login callback
 * answers by setting the run state. The host also notes which changes fell inside an undo step.
 */
#include "app/mainCommands.h"

#include "batch/layoutDetection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/appMessages.h"
#include "tests/app/appFixture.h"
#include "tests/support/memoryHost.h"
#include "tests/support/recordingPrompter.h"

namespace mailora::testing {
namespace {

// The run's answer for a row; which postcode the engine picks is the engine tests' concern.
bool isPostcode(const Text& value) {
    // Seven characters with the dash fourth, as in 100-011; 100011 has six and fails. The length
    // is tested first, so value[3] is not read from a shorter text. The digits themselves are not
    // looked at.
    return value.size() == 7 && value[3] == u'-';
}

// A memory host that records the undo steps asked for: each one's title and the journal entries
// made inside it.
class UndoRecordingHost : public MemoryHost {
  public:
    struct Step {
        Text title;
        size_t from = 0, to = 0;  // journal entries [from, to) were made inside
    };
    void asOneUndoStep(const Text& title, const std::function<void()>& work) override {
        // The journal's size before and after the work bounds the step: with 5 entries before and
        // 3 written by the work it is [5, 8). If the work throws, no step is recorded, since
        // push_back comes last.
        Step step{title, journal().size()};
        work();
        step.to = journal().size();
        steps.push_back(step);
    }
    // Entries of the journal that change cells, outside every undo step.
    std::vector<std::string> changesOutsideSteps() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < journal().size(); ++i) {
            const std::string& e = journal()[i];
            // Journal entries start with the call's name and go on with its arguments, so they are
            // matched by prefix. Other entries, such as the select that dash removal ends with,
            // are not cell changes and may stand outside a step.
            const bool change = e.starts_with("setValue") || e.starts_with("clearContents") ||
                                e.starts_with("setColorIndex") || e.starts_with("setComment") ||
                                e.starts_with("setPattern");
            bool inside = false;
            for (const Step& s : steps) inside = inside || (i >= s.from && i < s.to);
            if (change && !inside) out.push_back(e);
        }
        return out;
    }
    std::vector<Step> steps;
};

class MainCommandsTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        QDir().mkpath(dataDir());
        for (const char* name : {"/Addrix.txt", "/Addrix.ini"})
            QFile::copy(QStringLiteral(MAILORA_SHIPPED_BOOK) + QLatin1String(name),
                        dataDir() + QLatin1String(name));
        state.dataDirectory = dataDir();
        host.openWorkbook("/tmp/list.nxl");
        host.bindWorksheet(u"원본");
        host.put({'D', 1}, u"주소");
        // Row 2 has an address without a postcode and row 3 has both, so a search for missing
        // postcodes takes one row and a search of every row takes two.
        host.put({'D', 2}, u"서울 중구 회현1가");
        host.put({'C', 3}, u"100-011");
        host.put({'D', 3}, u"서울 중구 회현1가");
    }

    // The callbacks hold this and read the fixture's fields when they run, so a test may still
    // change loginRunState after the call. No fetch is set here; a test that expects downloads
    // builds its own hooks.
    MainCommands commands(bool online) {
        CommandHooks hooks;
        hooks.setTopmost = [this](bool on) { topmost.push_back(on); };
        hooks.showLogin = [this] {
            ++logins;
            // A login reports its result through the state: the hook returns done even when the
            // run state it sets is halted.
            state.runState = loginRunState;
            return CommandEnd::done;
        };
        hooks.openUrl = [this](const QUrl& u) { opened << u; };
        hooks.beforeRunMessage = [this] { ++beforeMessages; };
        return MainCommands(
            state, host, prompter, settings,
            {.online = online, .shippedRoadTable = QStringLiteral(MAILORA_ROAD_TABLE)}, hooks);
    }

    ProgramState state;
    UndoRecordingHost host;
    RecordingPrompter prompter;
    Settings settings = Settings::defaults();
    std::vector<bool> topmost;
    int logins = 0;
    RunState loginRunState = RunState::signedIn;
    int beforeMessages = 0;
    QList<QUrl> opened;
};

TEST_F(MainCommandsTest, TheLocalSearchRunsWithoutALoginAndShowsTheSummary) {
    MainCommands c = commands(false);
    EXPECT_EQ(c.search(SearchMode::missingPostcodes), CommandEnd::done);
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(host.visible());
    EXPECT_TRUE(isPostcode(host.cell({'C', 2}).value));
    EXPECT_EQ(host.cell({'C', 3}).value, u"100-011");
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].title, u"검색결과");
    EXPECT_EQ(beforeMessages, 1);
    EXPECT_EQ(c.lastRun().summary.searchedCount, 1);

    // Mode 2 takes every row again.
    EXPECT_EQ(c.search(SearchMode::everyRow), CommandEnd::done);
    // The first run filled row 2, so both rows have postcodes by now and a count of 2 means that
    // filled rows are searched too.
    EXPECT_EQ(c.lastRun().summary.searchedCount, 2);
}

TEST_F(MainCommandsTest, OnlineTheSearchWaitsForTheLoginAndAHaltStopsIt) {
    MainCommands c = commands(true);
    loginRunState = RunState::halted;
    // A halted login stops the search but not the program: the end is done, while the empty C2 and
    // the missing summary show that nothing ran.
    EXPECT_EQ(c.search(SearchMode::missingPostcodes), CommandEnd::done);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(topmost, (std::vector<bool>{false, true}));
    EXPECT_TRUE(host.cell({'C', 2}).value.empty());
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(MainCommandsTest, SignedInTheSearchShowsNoLogin) {
    state.runState = RunState::signedIn;
    MainCommands c = commands(true);
    state.serviceDataDate = QStringLiteral("2015-07-01");
    EXPECT_EQ(c.search(SearchMode::missingPostcodes), CommandEnd::done);
    EXPECT_EQ(logins, 0);
    EXPECT_TRUE(isPostcode(host.cell({'C', 2}).value));
}

TEST_F(MainCommandsTest, AFreshBookReplacesTheOldOneOnlyWhenItIsSoundAndOfTheServicesDate) {
    QFile shipped(QStringLiteral(MAILORA_SHIPPED_BOOK "/Addrix.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray before = shipped.readAll();
    struct Case {
        const char* what;
        const char* date;
        QByteArray served;  // the body of both files
        int fetches;
    };
    // An announced date that reads leads to two fetches, one for each file of the book. Without a
    // readable date there are none, so the error page given in those cases is never served. An
    // empty body stands for the shipped files themselves.
    const Case cases[] = {
        {"a sound book of another date", "2016-01-01", "", 2},
        {"no date announced", "", "<html>502 Bad Gateway</html>", 0},
        {"a date that does not read", "\x1B[2J", "<html>502 Bad Gateway</html>", 0},
        // Last: the failure ends the program, and the host with it.
        {"an error page as the book", "2016-01-01", "<html>502 Bad Gateway</html>", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No showLogin hook is set in this test, so each pass starts out signed in. The state,
        // host and prompter are shared by the passes.
        state.runState = RunState::signedIn;
        state.serviceDataDate = QString::fromLatin1(c.date);
        int fetches = 0;
        CommandHooks hooks;
        hooks.setTopmost = [](bool) {};
        hooks.fetch = [&](const QUrl& url, const QString& local, const DownloadProgress&) {
            ++fetches;
            QFile file(local);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            if (!c.served.isEmpty()) {
                file.write(c.served);
            } else {
                QFile same(
                    QStringLiteral(MAILORA_SHIPPED_BOOK "/") +
                    (url.path().endsWith(QLatin1String(".ini")) ? "Addrix.ini" : "Addrix.txt"));
                ASSERT_TRUE(same.open(QIODevice::ReadOnly));
                file.write(same.readAll());
            }
        };
        MainCommands c2(state, host, prompter, settings,
                        {.online = true, .shippedRoadTable = QStringLiteral(MAILORA_ROAD_TABLE)},
                        hooks);
        c2.guarded([&] { return c2.search(SearchMode::missingPostcodes); });
        EXPECT_EQ(fetches, c.fetches)
            << (prompter.shown().empty()
                    ? std::string("no message")
                    : QString::fromStdU16String(prompter.shown().back().text).toStdString());
        QFile book(dataDir() + QStringLiteral("/Addrix.txt"));
        ASSERT_TRUE(book.open(QIODevice::ReadOnly));
        EXPECT_TRUE(book.readAll() == before) << "the book was replaced";
        // Hidden entries are listed too, so a partial or temporary download left in the folder
        // would make this fail. The names come sorted, .ini before .txt.
        EXPECT_EQ(QDir(dataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("Addrix.ini"), QStringLiteral("Addrix.txt")}));
    }
}

TEST_F(MainCommandsTest, DashRemovalClearsTheColumnAndSelectsC2) {
    host.put({'C', 1}, u"우편-번호");
    host.put({'C', 5}, u"123-456");
    MainCommands c = commands(false);
    EXPECT_EQ(c.removeDashes(), CommandEnd::done);
    EXPECT_EQ(host.cell({'C', 1}).value, u"우편번호");
    EXPECT_EQ(host.cell({'C', 5}).value, u"123456");
    EXPECT_EQ(host.journal().back(), "select C2");
    EXPECT_EQ(host.selectionRow(), 2);
}

// Dash removal says how many cells it changed, and is one undo step; so is a search, however
// many cells it writes.
TEST_F(MainCommandsTest, DashRemovalSaysWhatItDidAndEachCommandIsOneUndoStep) {
    host.put({'C', 2}, u"100-011");
    host.put({'C', 3}, u"100-011");
    host.put({'C', 4}, u"12345");
    MainCommands c = commands(false);
    c.removeDashes();
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::information);
    EXPECT_EQ(prompter.shown()[0].text, u"\r우편번호 열(C)의 셀 2개에서 '-'를 지웠습니다.     ");
    c.removeDashes();
    ASSERT_EQ(prompter.shown().size(), 2u);
    EXPECT_EQ(prompter.shown()[1].text, u"\r우편번호 열(C)에 지울 '-'가 없습니다.     ");
    // The second removal changed no cell, yet it opened a step of its own.
    ASSERT_EQ(host.steps.size(), 2u);
    EXPECT_EQ(host.steps[0].title, u"우편번호 '-' 제거");

    host.put({'C', 3}, u"");
    for (int row = 4; row <= 9; ++row) host.put({'D', row}, u"서울 중구 회현1가");
    host.put({'C', 4}, u"");
    c.search(SearchMode::missingPostcodes);
    ASSERT_EQ(host.steps.size(), 3u);
    EXPECT_EQ(host.steps[2].title, u"우편번호검색");
    EXPECT_EQ(c.lastSearchRows(), 7);  // rows 3 to 9; row 2 has its postcode
    EXPECT_EQ(host.changesOutsideSteps(), std::vector<std::string>{});
    c.search(SearchMode::everyRow);
    EXPECT_EQ(host.steps.back().title, u"전체다시검색");
    // Row 2, which has its postcode, now counts too: rows 2 to 9 make 8.
    EXPECT_EQ(c.lastSearchRows(), 8);
}

TEST_F(MainCommandsTest, AListInItsOwnColumnsIsSearchedAndLosesItsDashesThere) {
    // A registered-mail list: postcode F, address G, no status column (K is added).
    host.sheetsOnOpen = {u"등기"};
    host.openWorkbook("/tmp/registered.xls");
    host.bindWorksheet(u"등기");
    const char16_t* headings[] = {u"수수료",   u"환부",     u"규격",     u"중량",     u"수취인",
                                  u"우편번호", u"기본주소", u"상세주소", u"문서번호", u"문서제목"};
    for (char c = 'A'; c <= 'J'; ++c) host.put({c, 1}, headings[c - 'A']);
    host.put({'G', 2}, u"서울 중구 회현1가");
    // C is the postcode column of the default layout. Here it holds something else, and its dash
    // must outlast the removal below.
    host.put({'C', 2}, u"규-격");
    host.put({'G', 3}, u"부산 없는구 없는동");
    host.put({'F', 4}, u"100-011");
    host.put({'G', 4}, u"서울 중구 회현1가");
    const LayoutDetection detection = detectLayout(host);
    ASSERT_TRUE(detection.layout) << detection.problem;
    state.layout = *detection.layout;

    MainCommands c = commands(false);
    EXPECT_EQ(c.search(SearchMode::missingPostcodes), CommandEnd::done);
    EXPECT_EQ(c.lastRun().summary.searchedCount, 2);
    EXPECT_TRUE(isPostcode(host.cell({'F', 2}).value));
    // No address matches row 3, so its address cell is coloured and a status is written to K, the
    // first free column after J, under a heading of its own.
    EXPECT_EQ(host.cell({'G', 3}).colorIndex, 6);
    EXPECT_EQ(host.cell({'K', 3}).value, u"6");
    EXPECT_EQ(host.cell({'K', 1}).value, u"상태");

    EXPECT_EQ(c.removeDashes(), CommandEnd::done);
    EXPECT_EQ(host.cell({'F', 4}).value, u"100011");
    EXPECT_EQ(host.cell({'C', 2}).value, u"규-격");
    EXPECT_EQ(host.journal().back(), "select F2");
}

// A titled list loses its dashes from its heading row down: the date above keeps them, and the
// cursor goes to the first data row.
TEST_F(MainCommandsTest, DashRemovalLeavesTheRowsAboveTheHeadingsAlone) {
    host.put({'C', 1}, u"2026-12-01 작성");
    host.put({'C', 3}, u"우편-번호");
    host.put({'C', 5}, u"123-456");
    // With the headings in row 3 the first data row is 4. Under the default layout C1 is a heading
    // and loses its dashes, as in the first dash removal test.
    state.layout.headingRow = 3;
    MainCommands c = commands(false);
    EXPECT_EQ(c.removeDashes(), CommandEnd::done);
    EXPECT_EQ(host.cell({'C', 1}).value, u"2026-12-01 작성");
    EXPECT_EQ(host.cell({'C', 3}).value, u"우편번호");
    EXPECT_EQ(host.cell({'C', 5}).value, u"123456");
    EXPECT_EQ(host.journal().back(), "select C4");
}

TEST_F(MainCommandsTest, AFailureNobodyHandlesIsReportedAndEndsTheProgram) {
    MainCommands c = commands(false);
    // From here the host's calls fail. removeDashes lets the failure through, and guarded turns it
    // into one message and the end of the program.
    host.failWith(Failure(failure::hostCallFailed, "the cell refused"));
    EXPECT_EQ(c.guarded([&] { return c.removeDashes(); }), CommandEnd::programEnds);
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].icon, MessageIcon::critical);
    EXPECT_EQ(prompter.shown()[0].title, std::u16string(applicationTitle));
    EXPECT_NE(QString::fromStdU16String(prompter.shown()[0].text).indexOf(QStringLiteral("1004")),
              -1);
}

TEST_F(MainCommandsTest, TheLinkOpensTheSite) {
    MainCommands c = commands(false);
    c.openSite();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(settings.siteUrl));
}

}  // namespace
}  // namespace mailora::testing
