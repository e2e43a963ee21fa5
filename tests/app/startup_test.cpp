/*
 * Runs start-up from the first activation to a bound sheet, with the office, the dialogs and the
 * network replaced by recorders, and checks how it ends when a piece is missing. startup() wires a
 * Startup to the fixture's fields, and its callbacks read answer and fetch at the moment they are
 * called, so a test can change them between activations. On the way the postcode book is put in
 * place and a workbook is opened, the user's list or the template copy, whose columns go into
 * state.layout. A failed activation can be tried again; programEnds comes with the host told to
 * quit.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>

#include "app/appMessages.h"
#include "engine/postcodeBook.h"
#include "tests/app/appFixture.h"
#include "tests/support/memoryHost.h"
#include "tests/support/recordingPrompter.h"
#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

QString text(const Message& m) {
    return QString::fromStdU16String(m.text);
}

class StartupTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        QDir().mkpath(programDir());
        QFile::copy(QStringLiteral(MAILORA_TEMPLATE),
                    programDir() + QStringLiteral("/Mailora.nxl"));
        settings = Settings::defaults();
    }

    QString programDir() const { return path(QStringLiteral("program")); }

    // An empty shipped folder leaves the download as the book's only source, and an empty workbook
    // means that the template is opened instead of a list of the user's.
    Startup startup(QString shipped = QStringLiteral(MAILORA_SHIPPED_BOOK), QString workbook = {}) {
        StartupView view;
        // Showing the bar is noted as 1 and hiding it as 0, so a back() of 0 says the bar ended
        // hidden.
        view.provisioning.showProgress = [this](bool shown) { bar.push_back(shown ? 1 : 0); };
        view.provisioning.setProgress = [this](int percent) { lastPercent = percent; };
        view.provisioning.setCaption = [this](const QString& c) { captions << c; };
        view.setTopmost = [this](bool on) { topmost.push_back(on); };
        view.askColumns = [this](const LayoutDetection& d) {
            asked.push_back(d);
            // Without an answer set this returns nullopt, the same as a user who names no columns.
            return answer;
        };
        return Startup(state, host, prompter, settings,
                       {.programDirectory = programDir(),
                        .userTemplate = userDir() + QStringLiteral("/Mailora/Mailora.nxl"),
                        .shippedBookDirectory = shipped,
                        .dataDirectory = dataDir(),
                        .workbook = workbook},
                       view,
                       [this](const QUrl& url, const QString& local, const DownloadProgress& p) {
                           fetched << url.path();
                           // The path is noted before the fetch, so a request that throws still
                           // counts in fetched.
                           if (fetch) fetch(url, local, p);
                       });
    }

    ProgramState state;
    MemoryHost host;
    RecordingPrompter prompter;
    Settings settings;
    std::vector<int> bar;
    int lastPercent = -1;
    QStringList captions;
    std::vector<bool> topmost;
    QStringList fetched;
    FileFetcher fetch;
    std::vector<LayoutDetection> asked;
    std::optional<LayoutAnswer> answer;
};

// A workbook of the user's with a sheet of notes and a list whose headings are given, opened in
// the host before start-up opens it again.
QString userList(MemoryHost& host, const QString& file,
                 std::initializer_list<const char16_t*> headings) {
    // The file on disk is empty; the headings exist only in the host's memory. The tests rely on
    // them lasting when start-up opens the same path again.
    QFile(file).open(QIODevice::WriteOnly);
    // The sheet names have to be set before openWorkbook, which makes the sheets that putIn writes
    // to. The notes come first, so the list is not found just by taking the first sheet.
    host.sheetsOnOpen = {u"안내", u"명단"};
    host.openWorkbook(file.toStdString());
    char column = 'A';
    // The headings go to A1, B1, C1 and on, so four of them end at D and the next free column is
    // E.
    for (const char16_t* h : headings) host.putIn(u"명단", {column++, 1}, h);
    host.putIn(u"안내", {'A', 1}, u"항목");
    return file;
}

TEST_F(StartupTest, OpensTheUsersCopyInstallsTheShippedBookAndBindsTheSheet) {
    Startup s = startup();
    EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::ready);
    EXPECT_TRUE(s.started());
    EXPECT_EQ(state.dataDirectory, dataDir());
    EXPECT_TRUE(QFile::exists(dataDir() + QStringLiteral("/Addrix.txt")));
    EXPECT_TRUE(QFile::exists(dataDir() + QStringLiteral("/Addrix.ini")));
    EXPECT_TRUE(fetched.isEmpty());
    EXPECT_TRUE(prompter.shown().empty());
    const QString copy = userDir() + QStringLiteral("/Mailora/Mailora.nxl");
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(QFileInfo(copy).isWritable());
    EXPECT_TRUE(host.visible());
    EXPECT_EQ(captions.last(), state.caption());
    EXPECT_EQ(topmost, (std::vector<bool>{true, true}));
    const auto& j = host.journal();
    // The workbook opened is the copy in the user's folder and not the template in the program
    // folder.
    EXPECT_NE(std::find(j.begin(), j.end(), "openWorkbook " + copy.toStdString()), j.end());

    // A second activation only hides the bar.
    const size_t calls = host.journal().size();
    // The bar's record is emptied so that the 0 below can only come from the second activation.
    bar.clear();
    EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::alreadyReady);
    EXPECT_EQ(bar, std::vector<int>{0});
    EXPECT_EQ(host.journal().size(), calls);
}

TEST_F(StartupTest, AMissingTemplateEndsTheProgramWithItsMessage) {
    // SetUp put the template there; with it gone before the first activation, no copy for the user
    // can be made.
    QFile::remove(programDir() + QStringLiteral("/Mailora.nxl"));
    Startup s = startup();
    EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::programEnds);
    ASSERT_EQ(prompter.shown().size(), 1u);
    const Message& m = prompter.shown()[0];
    EXPECT_EQ(m.title, std::u16string(templateTitle));
    EXPECT_EQ(m.icon, MessageIcon::exclamation);
    EXPECT_EQ(text(m), QStringLiteral("\r'") + programDir() +
                           QStringLiteral("/Mailora.nxl'을 찾을 수 없습니다.      \r\r전  화 : ") +
                           settings.supportTelephone + QStringLiteral("\r\r이메일 : ") +
                           settings.supportEmail);
    EXPECT_TRUE(host.quitted());
    EXPECT_FALSE(s.started());
}

TEST_F(StartupTest, ATemplateHeldElsewhereEndsTheProgram) {
    host.heldElsewhereOnOpen = true;
    Startup s = startup();
    EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::programEnds);
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].title, std::u16string(templateTitle));
    EXPECT_TRUE(text(prompter.shown()[0])
                    .startsWith(QStringLiteral(
                        "\r열려있는 Mailora.nxl 문서를 닫고 다시 실행하시기 바랍니다.      \r\r")));
    EXPECT_TRUE(host.quitted());
}

TEST_F(StartupTest, AWorkbookWithoutTheSourceSheetEndsTheProgramUnderTheApplicationTitle) {
    host.sheetsOnOpen = {u"Sheet1"};
    Startup s = startup();
    EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::programEnds);
    ASSERT_EQ(prompter.shown().size(), 1u);
    // A missing sheet is told under the application's title, unlike a missing or held template,
    // which comes under templateTitle.
    EXPECT_EQ(prompter.shown()[0].title, std::u16string(applicationTitle));
    EXPECT_TRUE(host.quitted());
}

TEST_F(StartupTest, AGivenWorkbookIsReadInTheColumnsItsHeadingsName) {
    const QString list = userList(host, path(QStringLiteral("list.xls")),
                                  {u"수취인", u"우편번호", u"기본주소", u"상세주소"});
    Startup s = startup(QStringLiteral(MAILORA_SHIPPED_BOOK), list);
    EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::ready);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(prompter.shown().empty());
    // Four headings fill A to D. The status has no heading of its own, so it gets E, the next
    // column, marked as added; a dash stands for a role without a column.
    EXPECT_EQ(layoutText(state.layout),
              "sheet \"명단\": name=A title=- postcode=B address=C detail=D memo=- status=E "
              "(added)");
    // The list's sheet is the one bound.
    EXPECT_EQ(host.cell({'A', 1}).value, u"수취인");
}

TEST_F(StartupTest, ColumnsTheHeadingsDoNotTellAreAskedOnceAndRemembered) {
    // 주소 in C and 배송지 in D leave the address undecided, while the postcode in B is still found;
    // that is enough to make start-up ask.
    const QString list = userList(host, path(QStringLiteral("list.xls")),
                                  {u"성명", u"우편번호", u"주소", u"배송지"});
    answer = LayoutAnswer{
        u"명단",
        {{LayoutRole::name, 'A'}, {LayoutRole::postcode, 'B'}, {LayoutRole::address, 'D'}}};
    {
        // The block ends the first Startup before the second is built, as between two runs of the
        // program.
        Startup s = startup(QStringLiteral(MAILORA_SHIPPED_BOOK), list);
        EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::ready);
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].sheet, u"명단");
    EXPECT_EQ(asked[0].found.postcode, 'B');
    EXPECT_EQ(asked[0].found.address, noColumn);
    EXPECT_EQ(state.layout.address, 'D');
    EXPECT_EQ(state.layout.status, 'E');

    // The next program run on the same file asks nothing.
    state = ProgramState();
    // With no answer to give, asking again would end the program instead of reaching ready, so the
    // columns must come from what was remembered.
    answer.reset();
    Startup again = startup(QStringLiteral(MAILORA_SHIPPED_BOOK), list);
    EXPECT_EQ(again.activate().kind, StartupOutcome::Kind::ready);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(state.layout.address, 'D');
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(StartupTest, ColumnsNobodyNamesEndTheProgramWithAMessage) {
    const QString list = userList(host, path(QStringLiteral("list.xls")), {u"합계", u"건수"});
    Startup s = startup(QStringLiteral(MAILORA_SHIPPED_BOOK), list);
    EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::programEnds);
    ASSERT_EQ(asked.size(), 1u);
    // Neither sheet has headings that tell the columns, and the question names 안내, the first of
    // the two.
    EXPECT_EQ(asked[0].sheet, u"안내");
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_TRUE(text(prompter.shown()[0]).contains(QStringLiteral("주소록의 열을 알 수 없습니다")));
    EXPECT_TRUE(host.quitted());
    EXPECT_FALSE(s.started());
}

// A list that cannot be opened is named once, in Korean, with why; the program goes on with the
// user's template and asks nothing again at the next activation.
TEST_F(StartupTest, AGivenListThatCannotBeOpenedIsNamedOnceAndTheTemplateOpens) {
    struct Case {
        const char* what;
        std::optional<WorkbookProblem> problem;  // none: the office's own failure
        QString why;
    } cases[] = {
        {"damaged", WorkbookProblem::damaged, QStringLiteral("(손상된 파일)")},
        {"password", WorkbookProblem::passwordProtected, QStringLiteral("(암호가 걸린 파일)")},
        {"the office's words", std::nullopt, QStringLiteral("(손상된 파일)")},
    };
    for (const Case& c : cases) {
        // The host, messages and state are made new for each case, because the checks count one
        // message and compare the layout with the template's.
        host = MemoryHost();
        prompter = RecordingPrompter();
        state = ProgramState();
        const QString list = path(QStringLiteral("목록.xlsx"));
        QFile(list).open(QIODevice::WriteOnly);
        if (c.problem) {
            host.problemOnOpen = {{list.toStdString(), *c.problem}};
        } else {
            host.throwOnOpen =
                Failure(failure::hostCallFailed,
                        "could not be opened: at ./sfx2/source/doc/sfxbasemodel.cxx");
        }
        Startup s = startup(QStringLiteral(MAILORA_SHIPPED_BOOK), list);
        if (!c.problem) {
            // The template opens once the list's open has failed.
            host.throwOnOpen.reset();
            host.problemOnOpen = {{list.toStdString(), WorkbookProblem::damaged}};
        }
        EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::ready) << c.what;
        ASSERT_EQ(prompter.shown().size(), 1u) << c.what;
        const QString said = text(prompter.shown()[0]);
        // The message names the file without its folder and gives the reason in brackets after it.
        EXPECT_TRUE(said.startsWith(QStringLiteral("\r'목록.xlsx' 파일을 열 수 없습니다 ") + c.why))
            << c.what << ": " << said.toStdString();
        EXPECT_TRUE(
            said.contains(QStringLiteral("Mailora 주소록 서식(Mailora.nxl)으로 계속합니다")))
            << c.what;
        EXPECT_FALSE(said.contains(QStringLiteral("sfx2"))) << c.what;
        EXPECT_EQ(prompter.shown()[0].title, std::u16string(applicationTitle));
        // After the fall back the layout is the template's and listFile() is empty, so later steps
        // do not take the failed list for the one in use.
        EXPECT_EQ(state.layout, SheetLayout::templateLayout()) << c.what;
        EXPECT_TRUE(s.listFile().isEmpty()) << c.what;
        EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::alreadyReady) << c.what;
        EXPECT_EQ(prompter.shown().size(), 1u) << c.what;
    }
}

TEST_F(StartupTest, OpeningAListMakesItTheOneInUseAndAFailureKeepsTheOneBefore) {
    Startup s = startup();
    // A list is opened on top of a start-up that has finished; the template is then the workbook a
    // failed open goes back to.
    ASSERT_EQ(s.activate().kind, StartupOutcome::Kind::ready);
    const QString list = path(QStringLiteral("list.xls"));
    QFile(list).open(QIODevice::WriteOnly);
    host.sheetsOnOpen = {u"명단"};
    host.problemOnOpen = {{list.toStdString(), WorkbookProblem::damaged}};
    EXPECT_FALSE(s.openList(list));
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_TRUE(
        text(prompter.shown()[0]).contains(QStringLiteral("열려 있던 목록으로 계속합니다")));
    EXPECT_EQ(state.layout, SheetLayout::templateLayout());
    EXPECT_TRUE(s.listFile().isEmpty());

    // A list whose columns nobody names is closed again; the template stays in use.
    answer.reset();
    EXPECT_FALSE(s.openList(list));
    EXPECT_EQ(prompter.shown().size(), 2u);
    EXPECT_EQ(state.layout, SheetLayout::templateLayout());
    EXPECT_EQ(host.worksheetNames(), std::vector<Text>{u"원본"});

    // A list with headings: its layout, its file.
    const QString good = userList(host, path(QStringLiteral("good.xls")),
                                  {u"수취인", u"우편번호", u"기본주소", u"상세주소"});
    EXPECT_TRUE(s.openList(good));
    EXPECT_EQ(s.listFile(), good);
    EXPECT_EQ(state.layout.sheet, u"명단");
    EXPECT_EQ(state.layout.address, 'C');
    EXPECT_EQ(prompter.shown().size(), 2u);
}

TEST_F(StartupTest, AMissingBookIsDownloadedFromTheServerWithTheBar) {
    StandinProcess service({QStringLiteral("--data"), StandinProcess::dataDir()});
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    // The address is known only once the process runs, so the settings are changed after
    // started().
    settings.downloadUrl = service.url(QString()).toString();
    QNetworkAccessManager network;
    // The hook keeps a reference to network, a local of this test; it is called through s, which
    // ends with the same scope.
    fetch = [&](const QUrl& url, const QString& local, const DownloadProgress& p) {
        downloadFile(network, url, local, p);
    };
    Startup s = startup(QString());
    EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::ready);
    // The index is asked for before the book, and each path once.
    EXPECT_EQ(fetched, (QStringList{QStringLiteral("/addrix/addrix.ini"),
                                    QStringLiteral("/addrix/addrix.txt")}));
    EXPECT_EQ(captions.first(), QString::fromUtf16(downloadCaption));
    EXPECT_EQ(lastPercent, 100);
    EXPECT_EQ(bar.back(), 0);
    EXPECT_NO_THROW(readPostcodeBook(dataDir().toStdString()));
}

TEST_F(StartupTest, AFailedDownloadIsReportedAndTheNextActivationTriesAgain) {
    fetch = [](const QUrl&, const QString&, const DownloadProgress&) {
        throw Failure(failure::downloadFailed, "no connection");
    };
    Startup s = startup(QString());
    // A failed download ends in failed and not programEnds: the host keeps running and started()
    // stays false, which is what lets the next activation try again.
    EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::failed);
    ASSERT_EQ(prompter.shown().size(), 1u);
    // The text is built from the failure's own words, its number in brackets, a line naming
    // Activate(), and the support lines from the settings.
    EXPECT_EQ(text(prompter.shown()[0]),
              QStringLiteral("\rno connection(35761)     \r\rfrmMain: Activate()\r\r"
                             "에러 내용을 알려 주시면 수정하겠습니다.     \r\r전  화 : ") +
                  settings.supportTelephone + QStringLiteral("\r\r이메일 : ") +
                  settings.supportEmail);
    EXPECT_FALSE(s.started());
    EXPECT_FALSE(host.quitted());
    EXPECT_EQ(bar.back(), 0);

    // The server answers again: the next activation downloads and starts.
    fetch = [](const QUrl& url, const QString& local, const DownloadProgress&) {
        // QFile::copy does not overwrite, so this works only where the failed attempt left no file
        // behind.
        QFile::copy(QStringLiteral(MAILORA_SHIPPED_BOOK "/") +
                        (url.path().endsWith(QLatin1String(".ini")) ? "Addrix.ini" : "Addrix.txt"),
                    local);
    };
    EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::ready);
    EXPECT_TRUE(s.started());
    // The first activation stopped at its first request and the second made both: 1 + 2.
    EXPECT_EQ(fetched.size(), 3);
}

TEST_F(StartupTest, ABookAlreadyThereIsNotFetchedEvenWithoutItsIndex) {
    QDir().mkpath(dataDir());
    QFile::copy(QStringLiteral(MAILORA_SHIPPED_BOOK "/Addrix.txt"),
                dataDir() + QStringLiteral("/Addrix.txt"));
    Startup s = startup(QString());
    EXPECT_EQ(s.activate().kind, StartupOutcome::Kind::ready);
    // Addrix.txt alone decides that the book is there. Its missing .ini neither starts a download
    // nor is put back.
    EXPECT_TRUE(fetched.isEmpty());
    EXPECT_FALSE(QFile::exists(dataDir() + QStringLiteral("/Addrix.ini")));
}

TEST(StartupMessages, NotInstalledNamesTheSupportLines) {
    const Settings s = Settings::defaults();
    const Message m = notInstalledMessage(s);
    EXPECT_EQ(m.title, std::u16string(applicationTitle));
    EXPECT_EQ(QString::fromStdU16String(m.text),
              QStringLiteral("\r이 프로그램은 LibreOffice Calc가 설치된 PC에서 사용할 수 있습니다. "
                             "     \r\r전  화 : ") +
                  s.supportTelephone + QStringLiteral("\r\r이메일 : ") + s.supportEmail);
    // A folder given with or without its separator names the same template.
    EXPECT_EQ(missingTemplateMessage(QStringLiteral("/opt/m"), s).text,
              missingTemplateMessage(QStringLiteral("/opt/m/"), s).text);
}

}  // namespace
}  // namespace mailora::testing
