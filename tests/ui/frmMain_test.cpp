#include "ui/frmMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/uploadFormChoice.h"
#include "tests/support/memoryHost.h"
#include "tests/support/recordingPrompter.h"
#include "tests/ui/findChild.h"
#include "tests/ui/windowTestFolders.h"
#include "ui/frmCandidates.h"

namespace mailora::testing {
namespace {

// Reports no keyring at all: reads find nothing and writes are refused, so no password can come
// from or go to one in these tests.
class NoKeyring : public PasswordKeyring {
  public:
    bool available() override { return false; }
    std::optional<QString> read(const QString&) override { return std::nullopt; }
    bool write(const QString&, const QString&) override { return false; }
    void remove(const QString&) override {}
};

struct MainWindow {
    WindowTestFolders folders;
    ProgramState state;
    MemoryHost host;
    RecordingPrompter prompter;
    Settings settings = Settings::defaults();
    NoKeyring keyring;
    QList<QUrl> opened;
    bool browserOpens = true;
    int ends = 0;
    QString chosen;  // what the file chooser of 목록 열기 answers
    QStringList chooserFolders;
    std::unique_ptr<ui::frmMain> window;

    // A list of the user's with headings and one address, as a file and open in the host.
    QString ownList(const QString& name) {
        const QString file = folders.path(name);
        QFile(file).open(QIODevice::WriteOnly);
        host.sheetsOnOpen = {u"명단"};
        host.openWorkbook(file.toStdString());
        host.putIn(u"명단", {'A', 1}, u"성명");
        host.putIn(u"명단", {'B', 1}, u"우편번호");
        host.putIn(u"명단", {'C', 1}, u"주소");
        host.putIn(u"명단", {'C', 2}, u"서울 중구 회현1가");
        // The template is in front again, as after start-up.
        host.openWorkbook(userTemplate().toStdString());
        host.bindWorksheet(u"원본");
        return file;
    }
    // A registered-mail upload form: headings with the required marks, two addresses.
    QString uploadForm(const QString& name) {
        const QString file = folders.path(name);
        QFile(file).open(QIODevice::WriteOnly);
        host.sheetsOnOpen = {u"업로드"};
        host.openWorkbook(file.toStdString());
        const char16_t* headings[] = {u"* 수취인", u"* 우편번호", u"* 주소", u"상세주소"};
        for (char c = 'A'; c <= 'D'; ++c) host.putIn(u"업로드", {c, 1}, headings[c - 'A']);
        host.putIn(u"업로드", {'A', 2}, u"김민준");
        host.putIn(u"업로드", {'C', 2}, u"서울 중구 회현1가");
        host.putIn(u"업로드", {'A', 3}, u"박지훈");
        host.putIn(u"업로드", {'C', 3}, u"부산 없는구 없는동");
        host.openWorkbook(userTemplate().toStdString());
        host.bindWorksheet(u"원본");
        return file;
    }
    QString userTemplate() const {
        return folders.path(QStringLiteral("user/Mailora/Mailora.nxl"));
    }

    explicit MainWindow(bool withTemplate = true) {
        const QString program = folders.path(QStringLiteral("program"));
        QDir().mkpath(program);
        if (withTemplate) {
            QFile pristine(program + QStringLiteral("/Mailora.nxl"));
            pristine.open(QIODevice::WriteOnly);
            pristine.write("template");
        }
        host.windowLeft = 100;
        host.windowTop = 40;
        host.windowWidth = 1000;
        window = std::make_unique<ui::frmMain>(ui::frmMain::Parts{
            .state = state,
            .host = host,
            .settings = settings,
            .keyring = keyring,
            .paths = {.programDirectory = program,
                      .userTemplate = folders.path(QStringLiteral("user/Mailora/Mailora.nxl")),
                      .shippedBookDirectory =
                          WindowTestFolders::shippedData(QStringLiteral("book")),
                      .dataDirectory = folders.path(QStringLiteral("data"))},
            .online = false,
            .shippedRoadTable = WindowTestFolders::shippedData(QStringLiteral("roads-seoul.tsv")),
            .openUrl =
                [this](const QUrl& u) {
                    opened << u;
                    return browserOpens;
                },
            .prompter = &prompter,
            .chooseList =
                [this](const QString& folder) {
                    chooserFolders << folder;
                    return chosen;
                },
        });
        window->onProgramEnd([this] { ++ends; });
        window->show();
        QTest::qWait(20);
    }
};

TEST(frmMain, StartsBesideTheHostWithItsButtons) {
    MainWindow m;
    EXPECT_TRUE(m.window->startup().started());
    EXPECT_EQ(m.window->windowTitle(), QStringLiteral("Mailora 8.1 — LibreOffice Calc"));
    // Beside the host on the screen, never held above other applications.
    const QRect screen = m.window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(m.window->frameGeometry())) << m.window->frameGeometry().x();
    // The frames' tops meet: the host's inside is at 40, under a frame as high as this window's.
    EXPECT_EQ(m.window->frameGeometry().top(),
              40 - (m.window->geometry().top() - m.window->frameGeometry().top()));
    // Wide enough for the caption.
    EXPECT_GT(m.window->width(),
              m.window->fontMetrics().horizontalAdvance(m.window->windowTitle()) + 80);
    EXPECT_FALSE(m.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    m.window->setTopmost(true);
    EXPECT_FALSE(m.window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(child<QPushButton>(*m.window, "cmdSearch1")->text(), QStringLiteral("우편번호검색"));
    EXPECT_EQ(child<QPushButton>(*m.window, "cmdSearch2")->text(), QStringLiteral("전체다시검색"));
    EXPECT_EQ(child<QPushButton>(*m.window, "CB2")->text(), QStringLiteral("우편번호 '-' 제거"));
    EXPECT_EQ(child<QPushButton>(*m.window, "Command1")->text(), QStringLiteral("주소 라벨 인쇄"));
    EXPECT_FALSE(child<QProgressBar>(*m.window, "PB1")->isVisible());
    EXPECT_EQ(child<QLabel>(*m.window, "lblList")->text(), QStringLiteral("목록: 시트 \"원본\""));
    EXPECT_TRUE(m.prompter.shown().empty());
}

// The main window's place beside the host window on a 1366×768 screen whose top 24 pixels are a
// panel: at the host's right, the host narrowed when it leaves no room, always wholly on screen.
TEST(frmMain, ThePlaceBesideTheHostIsOnScreenAndLeavesTheHostVisible) {
    const QRect wide(0, 24, 1366, 744);
    const QSize own(260, 160);
    // With room, the window stands 8 pixels right of the host: 0 + 900 + 8 = 908, and 100 + 600 +
    // 8 = 708. Otherwise its right edge meets the screen's: 1366 - 260 = 1106, or 400 - 260 = 140
    // on the narrow screen. Its top follows the host's but is held between 24 and 768 - 160 = 608,
    // so -500 becomes 24 and 700 becomes 608.
    struct Case {
        const char* what;
        QRect screen;
        QRect host;
        QPoint at;
    } cases[] = {
        {"room at the right", wide, QRect(0, 24, 900, 600), QPoint(908, 24)},
        {"a host as wide as the screen", wide, QRect(0, 24, 1366, 700), QPoint(1366 - 260, 24)},
        {"a host off screen to the right", wide, QRect(2000, 300, 800, 400),
         QPoint(1366 - 260, 300)},
        {"a host above the screen", wide, QRect(100, -500, 600, 400), QPoint(708, 24)},
        {"a host low on the screen", wide, QRect(100, 700, 600, 400), QPoint(708, 768 - 160)},
        // Too narrow for both: the host keeps half the screen, the window stays on it.
        {"a narrow screen", QRect(0, 0, 400, 600), QRect(0, 0, 400, 400), QPoint(140, 0)},
    };
    for (const Case& c : cases) {
        const QRect place = ui::besideHost(c.screen, own, c.host);
        EXPECT_EQ(place.topLeft(), c.at) << c.what;
        // The corner alone would not show it: the whole rectangle has to lie on the screen.
        EXPECT_TRUE(c.screen.contains(place)) << c.what;
    }
}

TEST(frmMain, TheSearchButtonFillsTheSheetAndShowsTheSummary) {
    MainWindow m;
    m.host.put({'D', 2}, u"서울 중구 회현1가");
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    EXPECT_EQ(m.host.cell({'C', 2}).value.size(), 7u);
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    EXPECT_EQ(m.prompter.shown()[0].title, u"검색결과");
    EXPECT_FALSE(child<QProgressBar>(*m.window, "PB1")->isVisible());
    EXPECT_FALSE(m.window->progressWindow().isVisible());
    // After the summary's 확인 the keyboard is back in the list.
    EXPECT_EQ(m.host.journal().back(), "focusWindow");

    m.host.put({'C', 3}, u"123-456");
    QTest::mouseClick(child<QPushButton>(*m.window, "CB2"), Qt::LeftButton);
    EXPECT_EQ(m.host.cell({'C', 3}).value, u"123456");
    EXPECT_EQ(m.host.journal().back(), "select C2");

    child<QLabel>(*m.window, "Label1")->linkActivated(m.settings.siteUrl);
    ASSERT_EQ(m.opened.size(), 1);
    const size_t shown = m.prompter.shown().size();
    // No browser: said, with the address.
    m.browserOpens = false;
    child<QLabel>(*m.window, "Label1")->linkActivated(m.settings.siteUrl);
    ASSERT_EQ(m.prompter.shown().size(), shown + 1);
    const QString text = QString::fromStdU16String(m.prompter.shown().back().text);
    EXPECT_TRUE(text.contains(QStringLiteral("웹 브라우저를 열 수 없습니다")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(m.settings.siteUrl)) << text.toStdString();
}

// A list the user opened in Calc's own window is the one the search fills, in its own columns.
TEST(frmMain, TheSearchActsOnTheWorkbookInFront) {
    MainWindow m;
    const QString own = m.ownList(QStringLiteral("own.xlsx"));
    // ownList left the template bound, so the search has to ask which book is in front and bind
    // that one itself.
    m.host.front = own.toStdString();
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    // Column B holds the postcodes of this list; a search still using the template's layout would
    // write to C, over the addresses.
    EXPECT_EQ(m.host.cell({'B', 2}).value.size(), 7u);
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    EXPECT_EQ(m.prompter.shown()[0].title, u"검색결과");
    EXPECT_EQ(m.state.layout.sheet, u"명단");
    EXPECT_EQ(m.state.layout.address, 'C');
}

TEST(frmMain, OpenListOpensTheChosenFileAndAFileItCannotOpenIsNamedOnce) {
    MainWindow m;
    EXPECT_EQ(child<QPushButton>(*m.window, "cmdOpenList")->text(), QStringLiteral("목록 열기"));
    const QString broken = m.folders.path(QStringLiteral("broken.xlsx"));
    QFile(broken).open(QIODevice::WriteOnly);
    // The file exists, so the failure comes from the host's verdict on its contents and not from a
    // missing path.
    m.host.problemOnOpen = {{broken.toStdString(), WorkbookProblem::damaged}};
    m.chosen = broken;
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdOpenList"), Qt::LeftButton);
    ASSERT_EQ(m.chooserFolders.size(), 1);
    EXPECT_EQ(m.chooserFolders[0], QFileInfo(m.userTemplate()).absolutePath());
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    EXPECT_TRUE(QString::fromStdU16String(m.prompter.shown()[0].text)
                    .contains(QStringLiteral("'broken.xlsx' 파일을 열 수 없습니다 (손상된 파일)")));
    // A failed open must leave the template's layout in use, so that the next command still finds
    // its columns.
    EXPECT_EQ(m.state.layout, SheetLayout::templateLayout());
    EXPECT_EQ(m.ends, 0);

    m.chosen = m.ownList(QStringLiteral("own.xlsx"));
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdOpenList"), Qt::LeftButton);
    // Still the one message from the broken file: a list that opens well adds none.
    EXPECT_EQ(m.prompter.shown().size(), 1u);
    EXPECT_EQ(m.state.layout.sheet, u"명단");
    EXPECT_EQ(m.state.layout.postcode, 'B');

    // Nothing chosen: nothing changes.
    m.chosen.clear();
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdOpenList"), Qt::LeftButton);
    EXPECT_EQ(m.state.layout.sheet, u"명단");
}

// Closing the list's window in Calc is said in Korean, once; yes opens the list again and the
// command goes on, no ends the program with the host.
TEST(frmMain, AClosedListWindowIsSaidAndOpenedAgainOrTheProgramEnds) {
    {
        MainWindow m;
        m.host.put({'D', 2}, u"서울 중구 회현1가");
        // Stands for the user closing the window in Calc; the next command is what notices it.
        m.host.closed = true;
        m.prompter.answers = {MessageAnswer::yes};
        QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
        // Only a lower bound, because after a yes the command goes on and may show a message of
        // its own.
        ASSERT_GE(m.prompter.shown().size(), 1u);
        const Message& said = m.prompter.shown()[0];
        EXPECT_EQ(said.buttons, MessageButtons::yesNo);
        EXPECT_TRUE(QString::fromStdU16String(said.text).contains(
            QStringLiteral("목록 창(LibreOffice Calc)이 닫혔습니다")));
        EXPECT_FALSE(m.host.closed);
        EXPECT_EQ(m.ends, 0);
        // Searches again to show that the reopened list is usable and still holds the address put
        // in before the closing.
        QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
        EXPECT_EQ(m.host.cell({'C', 2}).value.size(), 7u);
    }
    MainWindow m;
    m.host.closed = true;
    m.prompter.answers = {MessageAnswer::no};
    QTest::mouseClick(child<QPushButton>(*m.window, "CB2"), Qt::LeftButton);
    EXPECT_EQ(m.prompter.shown().size(), 1u);
    EXPECT_EQ(m.ends, 1);
    EXPECT_TRUE(m.host.quitted());
}

// Presses 주소 라벨 인쇄; true when a dialog opened (it is closed at once).
bool pressLabelsOpensADialog(MainWindow& m) {
    bool dialogOpened = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogOpened = true;
            dialog->close();
        }
    });
    closer.start(20);
    QTest::mouseClick(child<QPushButton>(*m.window, "Command1"), Qt::LeftButton);
    closer.stop();
    return dialogOpened;
}

// Labels from a closed list's window: the Korean message, before the sheet is read, and no
// print dialog.
TEST(frmMain, TheLabelsCommandOfAClosedListSaysSoWithoutOpeningTheDialog) {
    MainWindow m;
    m.host.closed = true;
    m.host.failWith(Failure(failure::hostCallFailed,
                            "unsatisfied query for interface of type "
                            "com.sun.star.sheet.XUsedAreaCursor!"));
    EXPECT_FALSE(pressLabelsOpensADialog(m));
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    const QString text = QString::fromStdU16String(m.prompter.shown()[0].text);
    EXPECT_TRUE(text.contains(QStringLiteral("목록 창이 닫혔습니다"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("XUsedAreaCursor"))) << text.toStdString();
    EXPECT_EQ(m.ends, 0);
}

// A sheet that cannot be read while the list is open: the failure is said in Korean with its
// number, and no dialog offers pages of nothing.
TEST(frmMain, TheLabelsCommandOfAnUnreadableSheetSaysSoWithoutOpeningTheDialog) {
    MainWindow m;
    const Failure failure(failure::hostCallFailed,
                          "unsatisfied query for interface of type "
                          "com.sun.star.sheet.XUsedAreaCursor!");
    m.host.failWith(failure);
    EXPECT_FALSE(pressLabelsOpensADialog(m));
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    const QString text = QString::fromStdU16String(m.prompter.shown()[0].text);
    EXPECT_TRUE(text.contains(QStringLiteral("워크시트 \"원본\"을 읽지 못해")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(오류 번호 %1)").arg(failure.number())))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("XUsedAreaCursor"))) << text.toStdString();
    EXPECT_EQ(m.ends, 0);
}

// The list's window closed during a run: without saving, the message says the results are gone
// and how many rows are to be searched again; saved, that the search goes on where it stopped.
TEST(frmMain, AListClosedDuringARunSaysWhetherItsResultsWereKept) {
    for (const bool saved : {false, true}) {
        MainWindow m;
        for (int row = 2; row <= 40; ++row) m.host.put({'D', row}, u"서울 중구 회현1가");
        m.host.put({'C', 5}, u"100-011");
        m.prompter.answers = {MessageAnswer::no};
        QTimer::singleShot(0, m.window.get(), [&] {
            if (saved) {
                QFile file(m.userTemplate());
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                 QFileDevice::FileModificationTime);
            }
            m.host.closed = true;
            m.host.failWith(Failure(failure::hostCallFailed, "the workbook's window was closed"));
        });
        QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
        ASSERT_EQ(m.prompter.shown().size(), 1u) << saved;
        const QString text = QString::fromStdU16String(m.prompter.shown()[0].text);
        EXPECT_EQ(text.contains(QStringLiteral("이번 검색 결과는 모두 버려졌습니다")), !saved)
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("목록을 다시 열면 38행을 다시 검색해야 합니다")),
                  !saved)
            << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("이어서 검색합니다")), saved) << text.toStdString();
        EXPECT_EQ(m.ends, 1);
    }
}

TEST(frmMain, TheCandidatesButtonOpensTheWindowOnTheRowLeftUnresolved) {
    MainWindow m;
    m.host.put({'D', 2}, u"서울 중구 회현1가");
    // The district exists but the quarter does not, so the search leaves the row unresolved while
    // candidates can still be offered.
    m.host.put({'D', 3}, u"서울 중구 없는동 12");
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    // Colour index 6 is the yellow the search puts on an address it could not resolve. The
    // candidates button looks for this mark, so the test cannot go on without it.
    ASSERT_EQ(m.host.cell({'D', 3}).colorIndex, 6);
    // Row 1 is the heading and no row of the list, so the button has to look for the unresolved
    // row itself.
    m.host.select({'A', 1});
    EXPECT_EQ(child<QPushButton>(*m.window, "cmdCandidates")->text(), QStringLiteral("후보 보기"));
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdCandidates"), Qt::LeftButton);
    auto* candidates = m.window->findChild<ui::frmCandidates*>(QStringLiteral("frmCandidates"));
    ASSERT_NE(candidates, nullptr);
    EXPECT_TRUE(candidates->isVisible());
    EXPECT_EQ(candidates->row(), 3);
    EXPECT_FALSE(candidates->candidates().empty());
    EXPECT_EQ(m.prompter.shown().size(), 1u);  // the run's summary only

    // A selected row of the list is shown whatever its mark.
    candidates->close();
    m.host.select({'D', 2});
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdCandidates"), Qt::LeftButton);
    // The pointer found before the window was closed is used again here, so closing must hide the
    // window and not delete it.
    EXPECT_EQ(candidates->row(), 2);
}

// The host tells of a double-click as its own thread would; the window hears of it once events run.
void doubleClick(MainWindow& m, Cell cell) {
    m.host.doubleClick(cell);
    QCoreApplication::processEvents();
}

TEST(frmMain, ADoubleClickOnAYellowAddressCellOpensTheCandidatesWindowOnThatRow) {
    MainWindow m;
    m.host.put({'D', 2}, u"서울 중구 회현1가");
    m.host.put({'D', 3}, u"서울 중구 없는동 12");
    m.host.put({'D', 4}, u"부산 없는구 없는동");
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    ASSERT_EQ(m.host.cell({'D', 3}).colorIndex, 6);
    ASSERT_EQ(m.host.cell({'D', 4}).colorIndex, 6);
    // Yellow where no address of the list is: the heading, another column, below the list.
    m.host.setColorIndex({'D', 1}, 6);
    m.host.setColorIndex({'C', 3}, 6);
    m.host.setColorIndex({'D', 9}, 6);
    // The search has already shown its summary; this count lets the later checks prove that no
    // double-click adds a message.
    const size_t said = m.prompter.shown().size();
    // Each cell misses one condition or more. D2 is an address but was resolved, A3 is in an
    // unresolved row but the wrong column, and D1, C3 and D9 are yellow outside the list's
    // addresses.
    for (const Cell cell : {Cell{'D', 2}, Cell{'D', 1}, Cell{'C', 3}, Cell{'A', 3}, Cell{'D', 9}}) {
        doubleClick(m, cell);
        // The window is created only when first needed, so finding none proves that it was never
        // opened.
        EXPECT_EQ(m.window->findChild<ui::frmCandidates*>(), nullptr) << cell.address();
    }
    EXPECT_EQ(m.prompter.shown().size(), said);

    doubleClick(m, {'D', 4});
    auto* candidates = m.window->findChild<ui::frmCandidates*>(QStringLiteral("frmCandidates"));
    ASSERT_NE(candidates, nullptr);
    EXPECT_TRUE(candidates->isVisible());
    EXPECT_EQ(candidates->row(), 4);
    // Another yellow address moves the open window to its row; other cells leave it where it is.
    doubleClick(m, {'D', 3});
    EXPECT_EQ(candidates->row(), 3);
    doubleClick(m, {'D', 2});
    EXPECT_EQ(candidates->row(), 3);
    EXPECT_EQ(m.prompter.shown().size(), said);
}

TEST(frmMain, ADoubleClickDuringARunDoesNothing) {
    MainWindow m;
    // The same unresolvable address in five rows gives the second search several rows to work
    // through, and marks row 3 yellow before it starts.
    for (int row = 2; row <= 6; ++row) m.host.put({'D', row}, u"서울 중구 없는동 12");
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    ASSERT_EQ(m.host.cell({'D', 3}).colorIndex, 6);
    bool clicked = false;
    // Fires when the run first lets events through. The double-click is on a yellow address, which
    // would open the window at any other time.
    QTimer::singleShot(0, m.window.get(), [&] {
        doubleClick(m, {'D', 3});
        clicked = true;
    });
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    // Delivers whatever is still queued, so a double-click merely put off until the run's end
    // would be caught as well.
    QCoreApplication::processEvents();
    // Guards the next check, which would also pass if the timer had never fired.
    EXPECT_TRUE(clicked);
    EXPECT_EQ(m.window->findChild<ui::frmCandidates*>(), nullptr);
}

TEST(frmMain, TheCandidatesButtonSaysSoWhenNoRowIsLeftUnresolved) {
    MainWindow m;
    // No search has run, so no row carries the mark; the button answers with a message and creates
    // no window.
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdCandidates"), Qt::LeftButton);
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    EXPECT_EQ(m.prompter.shown()[0].text, u"미처리된 주소가 없습니다.");
    EXPECT_EQ(m.window->findChild<ui::frmCandidates*>(), nullptr);
}

TEST(frmMain, AMissingTemplateEndsTheProgram) {
    MainWindow m(false);
    // A failed start-up ends the program once and takes the host with it, after a single message.
    EXPECT_EQ(m.ends, 1);
    EXPECT_TRUE(m.host.quitted());
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    EXPECT_EQ(m.prompter.shown()[0].title, u"Mailora 8.1 — LibreOffice Calc");
}

TEST(frmMain, ClosingQuitsTheHostAndEndsTheProgram) {
    MainWindow m;
    m.window->close();
    EXPECT_TRUE(m.host.quitted());
    EXPECT_EQ(m.ends, 1);
}

TEST(frmMain, CancellingTheSaveQuestionKeepsBothOpen) {
    MainWindow m;
    // Stands for Cancel in the host's question about saving. The window must then refuse its own
    // close event, which makes close() return false.
    m.host.declineClose = true;
    EXPECT_FALSE(m.window->close());
    EXPECT_FALSE(m.host.quitted());
    EXPECT_EQ(m.ends, 0);
    m.host.declineClose = false;
    // The refused attempt must leave nothing behind that blocks or doubles this one: it succeeds
    // and the end is counted once.
    EXPECT_TRUE(m.window->close());
    EXPECT_TRUE(m.host.quitted());
    EXPECT_EQ(m.ends, 1);
}

// Closing during a run asks once; yes stops the run at the next row, the rows after it untouched,
// and the program closes. SIGTERM does the same without the question.
TEST(frmMain, ClosingDuringARunAsksOnceStopsAtTheNextRowAndCloses) {
    for (const bool signal : {false, true}) {
        MainWindow m;
        // Forty rows are far more than are done before the timer fires, so a run that ignored the
        // request would reach row 40.
        for (int row = 2; row <= 40; ++row) m.host.put({'D', row}, u"서울 중구 회현1가");
        // Given in both rounds, but the signal round must not use it, since it asks nothing.
        m.prompter.answers = {MessageAnswer::yes};
        QTimer::singleShot(0, m.window.get(), [&] {
            if (signal)
                m.window->terminate();
            else
                m.window->close();
        });
        QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
        // The question is the only message: a run stopped by closing shows no summary, so the
        // signal round shows nothing at all.
        EXPECT_EQ(m.prompter.shown().size(), signal ? 0u : 1u) << signal;
        if (!signal) EXPECT_EQ(m.prompter.shown()[0].buttons, MessageButtons::yesNo);
        EXPECT_TRUE(m.host.cell({'C', 40}).value.empty()) << signal;
        EXPECT_EQ(m.ends, 1) << signal;
        EXPECT_TRUE(m.host.quitted()) << signal;
    }
}

// During a run no window is modal, so the window system's close of the main window reaches its
// question (a window blocked by a modal one gets no close); the progress window is wholly on the
// screen, and its close box asks before it cancels.
TEST(frmMain, DuringARunTheCloseBoxesAskAndTheProgressWindowIsOnTheScreen) {
    MainWindow m;
    for (int r = 2; r <= 30; ++r) m.host.put({'D', r}, u"서울 중구 회현1가");
    bool modal = true;
    bool onScreen = false;
    m.prompter.answers = {MessageAnswer::no, MessageAnswer::yes};
    QTimer::singleShot(0, m.window.get(), [&] {
        ui::frmDoro& progress = m.window->progressWindow();
        modal = QApplication::activeModalWidget() != nullptr || progress.isModal();
        const QRect area = m.window->screen()->availableGeometry();
        onScreen = area.contains(progress.frameGeometry());
        progress.close();  // no: the run goes on
        EXPECT_TRUE(progress.isVisible());
        progress.close();  // yes: cancelled
    });
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    EXPECT_FALSE(modal);
    EXPECT_TRUE(onScreen);
    ASSERT_EQ(m.prompter.shown().size(), 3u);
    EXPECT_EQ(m.prompter.shown()[0].buttons, MessageButtons::yesNo);
    EXPECT_TRUE(QString::fromStdU16String(m.prompter.shown()[0].text)
                    .contains(QStringLiteral("검색을 취소하시겠습니까?")));
    EXPECT_TRUE(QString::fromStdU16String(m.prompter.shown()[2].text)
                    .contains(QStringLiteral("검색을 취소했습니다.")));
    EXPECT_TRUE(m.host.cell({'C', 30}).value.empty());
    EXPECT_EQ(m.ends, 0);
}

TEST(frmMain, AFailureInACommandIsReportedAndEndsTheProgram) {
    MainWindow m;
    // The host now fails with this error when the command calls it. The command has to turn that
    // into one critical message and one program end.
    m.host.failWith(Failure(failure::hostCallFailed, "refused"));
    QTest::mouseClick(child<QPushButton>(*m.window, "CB2"), Qt::LeftButton);
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    EXPECT_EQ(m.prompter.shown()[0].icon, MessageIcon::critical);
    EXPECT_EQ(m.ends, 1);
}

TEST(frmMain, TheNextUnresolvedButtonSelectsTheNextYellowRowInTurn) {
    MainWindow m;
    m.host.put({'D', 2}, u"서울 중구 회현1가");
    m.host.put({'D', 3}, u"서울 중구 없는동 12");
    m.host.put({'D', 4}, u"서울 중구 회현1가");
    m.host.put({'D', 5}, u"부산 없는구 없는동");
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    ASSERT_EQ(m.host.cell({'D', 3}).colorIndex, 6);
    ASSERT_EQ(m.host.cell({'D', 5}).colorIndex, 6);
    auto* next = child<QPushButton>(*m.window, "cmdNextUnresolved");
    EXPECT_EQ(next->text(), QStringLiteral("다음 미처리"));
    m.host.select({'A', 1});
    // From row 1 the search goes down to 3, then from 3 to 5, passing the resolved row 4; from 5
    // it finds nothing below and wraps round to 3.
    for (int expected : {3, 5, 3}) {
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_EQ(m.host.journal().back(), "select D" + std::to_string(expected));
    }
    EXPECT_EQ(m.prompter.shown().size(), 1u);  // the summary only

    // With another colour the rows no longer count as unresolved, though row 3 is still selected,
    // so the button has nowhere to go and says so.
    m.host.setColorIndex({'D', 3}, 256);
    m.host.setColorIndex({'D', 5}, 256);
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(m.prompter.shown().size(), 2u);
    EXPECT_EQ(m.prompter.shown()[1].text, u"미처리된 주소가 없습니다.");
}

TEST(frmMain, TheSummaryBoxExplainsTheStatusValues) {
    MainWindow m;
    m.host.put({'D', 2}, u"부산 없는구 없는동");
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    const QString text = QString::fromStdU16String(m.prompter.shown()[0].text);
    // The box has to spell out the status numbers, since the sheet shows only the bare values.
    EXPECT_TRUE(text.contains(QStringLiteral("6 : 찾지 못함"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("8 : 이름이 바뀜"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("15 : 다시 읽어 찾음"))) << text.toStdString();
}

TEST(frmMain, TheProgressWindowShowsTheRunAndItsCancelStopsIt) {
    MainWindow m;
    for (int r = 2; r <= 12; ++r) m.host.put({'D', r}, u"서울 중구 회현1가");
    // Both start at values that fail the checks below if the timer never fires.
    bool shown = false;
    int barValue = -1;
    // Pressed as soon as the run lets the window's events through, on its first row.
    QTimer::singleShot(0, m.window.get(), [&] {
        ui::frmDoro& progress = m.window->progressWindow();
        shown = progress.isVisible();
        barValue = child<QProgressBar>(progress, "runBar")->value();
        QTest::mouseClick(child<QPushButton>(progress, "cmdCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    EXPECT_TRUE(shown);
    // The bar counts in percent: rows 2 to 12 are eleven, and 100 / 11 = 9.09 shows as 9.
    EXPECT_EQ(barValue, 9);  // one row of eleven
    // Cancel takes effect between rows, so the row in hand is still finished and written.
    EXPECT_EQ(m.host.cell({'C', 2}).value.size(), 7u);
    for (int r = 3; r <= 12; ++r) EXPECT_TRUE(m.host.cell({'C', r}).value.empty()) << r;
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    const QString text = QString::fromStdU16String(m.prompter.shown()[0].text);
    EXPECT_TRUE(text.contains(QStringLiteral("검색을 취소했습니다.")));
    // Rows 3 to 12 were not reached, which is ten, and the first of them is row 3.
    EXPECT_TRUE(text.contains(QStringLiteral("검색하지 못한 행 :  10  (처음: 3행)")))
        << text.toStdString();
    EXPECT_FALSE(m.window->progressWindow().isVisible());

    // The next run starts afresh.
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    // The last row is filled only if the earlier cancel was cleared before this run began.
    EXPECT_EQ(m.host.cell({'C', 12}).value.size(), 7u);
}

}  // namespace
}  // namespace mailora::testing

namespace mailora::testing {
namespace {

bool asksAboutTheForm(const Message& m) {
    return QString::fromStdU16String(m.text).startsWith(
        QStringLiteral("이 목록은 업로드 양식입니다"));
}

// An upload form is asked about once, before its first search: 예 keeps it as it came (postcodes
// only, no status heading, the results on 검색결과); the next search asks nothing. Another list
// is never asked about.
TEST(frmMain, AnUploadFormIsAskedAboutOnceAndKeptAsItCame) {
    MainWindow m;
    m.chosen = m.uploadForm(QStringLiteral("등기.xlsx"));
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdOpenList"), Qt::LeftButton);
    ASSERT_TRUE(m.state.layout.uploadForm);
    m.prompter.answers = {MessageAnswer::yes};
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    ASSERT_GE(m.prompter.shown().size(), 2u);
    EXPECT_TRUE(asksAboutTheForm(m.prompter.shown()[0]));
    EXPECT_EQ(m.prompter.shown()[0].buttons, MessageButtons::yesNo);
    EXPECT_EQ(m.prompter.shown()[1].title.rfind(u"검색결과", 0), 0u);
    EXPECT_EQ(m.host.cell({'B', 2}).value.size(), 7u);
    // Kept as it came: no status heading after the last column, no fills; the results sheet.
    EXPECT_EQ(m.host.cell({'E', 1}).value, u"");
    EXPECT_EQ(m.host.cell({'C', 3}).colorIndex, 256);
    EXPECT_TRUE(m.state.layout.formKept);
    const auto sheets = m.host.worksheetNames();
    EXPECT_NE(std::find(sheets.begin(), sheets.end(), Text(u"검색결과")), sheets.end());

    const size_t shown = m.prompter.shown().size();
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch2"), Qt::LeftButton);
    ASSERT_GT(m.prompter.shown().size(), shown);
    for (size_t i = shown; i < m.prompter.shown().size(); ++i)
        EXPECT_FALSE(asksAboutTheForm(m.prompter.shown()[i]));
}

// 아니요 marks the form's rows as any list's (a status column, the yellow row), remembered for the
// file: a window of the next start asks nothing and marks again.
TEST(frmMain, TheColoursChosenForAnUploadFormAreRemembered) {
    MainWindow m;
    m.chosen = m.uploadForm(QStringLiteral("등기.xlsx"));
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdOpenList"), Qt::LeftButton);
    m.prompter.answers = {MessageAnswer::no};
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    ASSERT_GE(m.prompter.shown().size(), 1u);
    EXPECT_TRUE(asksAboutTheForm(m.prompter.shown()[0]));
    EXPECT_FALSE(m.state.layout.formKept);
    EXPECT_EQ(m.host.cell({'E', 1}).value, u"상태");
    EXPECT_EQ(m.host.cell({'C', 3}).colorIndex, 6);
    EXPECT_EQ(rememberedFormChoice(m.chosen), FormChoice::mark);

    // The template is no upload form: nothing asked.
    MainWindow other;
    other.host.put({'D', 2}, u"서울 중구 회현1가");
    QTest::mouseClick(child<QPushButton>(*other.window, "cmdSearch1"), Qt::LeftButton);
    ASSERT_GE(other.prompter.shown().size(), 1u);
    for (const Message& said : other.prompter.shown()) EXPECT_FALSE(asksAboutTheForm(said));
}

// 목록 열기: the new list's window takes the place of the list's before, beside the main
// window, with the list's columns in view; the list before, which the program opened, is
// closed: at once when unchanged, after 저장 / 저장 안 함 when changed, left open on 취소.
TEST(frmMain, OpenListPutsTheNewListWhereTheOldOneWasAndClosesTheOneLeft) {
    MainWindow m;
    const std::filesystem::path firstFile = m.userTemplate().toStdString();
    const QString second = m.ownList(QStringLiteral("second.xlsx"));
    // The user moved and widened the list's window; the new one opens maximised elsewhere.
    m.host.moveWindow(30, 60, 900);
    m.chosen = second;
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdOpenList"), Qt::LeftButton);
    EXPECT_EQ(m.state.layout.sheet, u"명단");
    const auto& journal = m.host.journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "moveWindow 30 60 900"), journal.end());
    // Beside the main window, at its left, the main window's frame after it.
    EXPECT_EQ(m.host.windowLeft, 30);
    EXPECT_EQ(m.host.windowTop, 60);
    EXPECT_LE(m.host.windowLeft + m.host.windowWidth, m.window->frameGeometry().left());
    EXPECT_EQ(journal.back().rfind("focusWindow", 0), 0u) << journal.back();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "showColumns 4"), journal.end());
    // The unchanged template is closed without a question.
    EXPECT_TRUE(m.prompter.shown().empty());
    EXPECT_EQ(m.host.openFiles(), std::vector<std::filesystem::path>{second.toStdString()});

    struct Case {
        MessageAnswer answer;
        const char* closing;  // the close call, none on 취소
    } const cases[] = {{MessageAnswer::save, " save"},
                       {MessageAnswer::discard, ""},
                       {MessageAnswer::cancel, nullptr}};
    for (const Case& c : cases) {
        MainWindow w;
        const QString before = w.ownList(QStringLiteral("before.xlsx"));
        w.chosen = before;
        QTest::mouseClick(child<QPushButton>(*w.window, "cmdOpenList"), Qt::LeftButton);
        // A search changes the list in use; then another list is opened.
        QTest::mouseClick(child<QPushButton>(*w.window, "cmdSearch1"), Qt::LeftButton);
        const size_t shown = w.prompter.shown().size();
        w.chosen = w.ownList(QStringLiteral("next.xlsx"));
        w.host.openWorkbook(before.toStdString());
        w.host.bindWorksheet(u"명단");
        w.prompter.answers = {c.answer};
        QTest::mouseClick(child<QPushButton>(*w.window, "cmdOpenList"), Qt::LeftButton);
        ASSERT_EQ(w.prompter.shown().size(), shown + 1);
        const QString asked = QString::fromStdU16String(w.prompter.shown().back().text);
        EXPECT_EQ(w.prompter.shown().back().buttons, MessageButtons::saveDiscardCancel);
        EXPECT_TRUE(asked.contains(
            QStringLiteral("'before.xlsx' 목록에 저장하지 않은 변경 내용이 있습니다")))
            << asked.toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("저장하시겠습니까?")));
        const std::string closing = "closeOtherWorkbook " + before.toStdString();
        const auto& calls = w.host.journal();
        const bool closed = std::find(calls.begin(), calls.end(),
                                      closing + (c.closing ? c.closing : "")) != calls.end();
        const auto files = w.host.openFiles();
        const bool stillOpen =
            std::find(files.begin(), files.end(), std::filesystem::path(before.toStdString())) !=
            files.end();
        EXPECT_EQ(closed, c.closing != nullptr) << closing;
        EXPECT_EQ(stillOpen, c.closing == nullptr);
        EXPECT_EQ(w.state.layout.sheet, u"명단");
        EXPECT_EQ(QFileInfo(w.window->startup().currentFile()).fileName(),
                  QStringLiteral("next.xlsx"));
    }
    static_cast<void>(firstFile);
}

// A list the user opened in Calc and worked on is the user's: 목록 열기 leaves it open.
TEST(frmMain, OpenListLeavesAListTheUserOpenedInCalcOpen) {
    MainWindow m;
    const QString own = m.ownList(QStringLiteral("own.xlsx"));
    m.host.front = own.toStdString();
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdNextUnresolved"), Qt::LeftButton);
    ASSERT_EQ(m.state.layout.sheet, u"명단");
    m.host.front.clear();
    m.chosen = m.ownList(QStringLiteral("next.xlsx"));
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdOpenList"), Qt::LeftButton);
    const auto files = m.host.openFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), std::filesystem::path(own.toStdString())),
              files.end());
    for (const std::string& call : m.host.journal())
        EXPECT_NE(call.rfind("closeOtherWorkbook " + own.toStdString(), 0), 0u);
}

}  // namespace
}  // namespace mailora::testing
