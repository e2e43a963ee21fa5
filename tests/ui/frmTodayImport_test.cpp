// 우편번호 DB 가져오기 from the main window: the chooser (a seam that returns files), the progress
// window with 취소, the result box through the recording prompter, and the store's date on the
// window before and after.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/support/memoryHost.h"
#include "tests/support/officialSamples.h"
#include "tests/support/recordingPrompter.h"
#include "tests/ui/findChild.h"
#include "tests/ui/windowTestFolders.h"
#include "ui/frmMain.h"
#include "ui/frmTodayImport.h"

namespace mailora::testing {
namespace {

// Built during static initialisation, before the tests run. They hold the paths of the samples,
// not their contents.
const QString sample2023 = QString::fromStdString(seoulSample2023());
const QString sample2015 = QString::fromStdString(seoulSample2015());

// Reports that no keyring is available and keeps nothing, so the window under test works without
// the desktop's password store.
class NoKeyring : public PasswordKeyring {
  public:
    bool available() override { return false; }
    std::optional<QString> read(const QString&) override { return std::nullopt; }
    bool write(const QString&, const QString&) override { return false; }
    void remove(const QString&) override {}
};

// A file that can't be opened gives the same empty result as an empty file, so check separately
// that a file exists where that matters.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Owns what the main window is built from. The window is declared last and therefore destroyed
// first, while the state, host and prompter it uses are still alive. The chooser's function
// captures this, so an object must stay where it was created.
struct ImportWindow {
    WindowTestFolders folders;
    ProgramState state;
    MemoryHost host;
    RecordingPrompter prompter;
    Settings settings = Settings::defaults();
    NoKeyring keyring;
    QStringList chosen;  // what the chooser answers
    QStringList chooserFolders;
    std::unique_ptr<ui::frmMain> window;

    // The program folder and its template file are made before the first window, which is given
    // their location.
    ImportWindow() {
        const QString program = folders.path(QStringLiteral("program"));
        QDir().mkpath(program);
        QFile pristine(program + QStringLiteral("/Mailora.nxl"));
        pristine.open(QIODevice::WriteOnly);
        pristine.write("template");
        makeWindow();
    }
    // The main window, as a start of the program makes it (again).
    void makeWindow() {
        const QString program = folders.path(QStringLiteral("program"));
        // The old window is gone before the new one is built, so two never exist at once. State,
        // host, settings and the data folder carry over, which is what lets a test look at a
        // second start. Pointers to the old window's children are invalid afterwards.
        window.reset();
        window = std::make_unique<ui::frmMain>(ui::frmMain::Parts{
            .state = state,
            .host = host,
            .settings = settings,
            .keyring = keyring,
            .paths = {.programDirectory = program,
                      .userTemplate = folders.path(QStringLiteral("user/Mailora/Mailora.nxl")),
                      .shippedBookDirectory =
                          WindowTestFolders::shippedData(QStringLiteral("book")),
                      .dataDirectory = dataFolder()},
            .shippedRoadTable = WindowTestFolders::shippedData(QStringLiteral("roads-seoul.tsv")),
            .openUrl = [](const QUrl&) { return true; },
            .prompter = &prompter,
            .chooseTodayFiles =
                [this](const QString& folder) {
                    // Reads chosen at the time of the call, so a test may set it after the window
                    // is built. The folder offered is noted for each call.
                    chooserFolders << folder;
                    return chosen;
                },
        });
        window->show();
        // Lets the event loop run briefly, so that work queued by showing the window is handled
        // before the test goes on.
        QTest::qWait(20);
    }
    QString dataFolder() const { return folders.path(QStringLiteral("data")); }
    QString store() const {
        return QString::fromStdString(today::storePath(dataFolder().toStdString()));
    }
    QString storeLabel() const { return child<QLabel>(*window, "lblTodayStore")->text(); }
    // The real 2023 sample under the name of an unpacked download with its issue date.
    QString dated2023() const {
        // The issue date that the import reports, 2023-12-05, matches the 20231205 in this name.
        // QFile::copy doesn't overwrite, so a second call leaves the first copy in place and
        // returns the same path.
        const QString copy = folders.path(QStringLiteral("20231205_서울특별시.txt"));
        QFile::copy(sample2023, copy);
        return copy;
    }
    // Writes a file of any length for another province. The heading line comes from the real
    // sample, so the columns fit; each row then differs in its building number, which runs from 1
    // to rows. The file is closed when f goes out of scope, before the caller uses the path.
    QString busan(int rows) const {
        const QByteArray sample = bytesOf(sample2023);
        QByteArray text = sample.left(sample.indexOf('\n') + 1);
        for (int i = 1; i <= rows; ++i)
            text += "48058|부산광역시||해운대구||||1|해운대로||0|" + QByteArray::number(i) +
                    "|0|1|||1|우동||우동|0|" + QByteArray::number(i) + "|01|0||\n";
        QFile f(folders.path(QStringLiteral("부산광역시.txt")));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return f.fileName();
    }
    // The click returns when the import and its result box are over, so tests read the prompter
    // directly afterwards. Whatever must happen during the import has to be hooked up beforehand.
    void importChosen() {
        QTest::mouseClick(child<QPushButton>(*window, "cmdImportToday"), Qt::LeftButton);
    }
    QString boxText(size_t i) const { return QString::fromStdU16String(prompter.shown()[i].text); }
};

// The progress window while it is up, or null.
ui::frmTodayImport* progressWindow() {
    // Null as well when another window is the modal one, or when the progress window still exists
    // but is already hidden.
    auto* shown = qobject_cast<ui::frmTodayImport*>(QApplication::activeModalWidget());
    return shown && shown->isVisible() ? shown : nullptr;
}

TEST(frmTodayImport, TheCommandImportsTheChosenFileAndTheWindowShowsTheStoresDate) {
    ImportWindow m;
    EXPECT_EQ(child<QPushButton>(*m.window, "cmdImportToday")->text(),
              QStringLiteral("우편번호 DB 가져오기"));
    EXPECT_EQ(m.storeLabel(), QStringLiteral("우편번호 자료 없음 (2015년 6자리만)"));

    m.chosen = {m.dated2023()};
    QString labelAtBox;
    // Starts as true, so the test fails if the hook below never runs.
    bool progressAtBox = true;
    // Runs at the moment the result box is shown, the only time to see that the label is already
    // new and the progress window already closed.
    m.prompter.onShow = [&](const Message&) {
        labelAtBox = m.storeLabel();
        progressAtBox = progressWindow() != nullptr;
    };
    m.importChosen();
    ASSERT_EQ(m.chooserFolders.size(), 1);
    EXPECT_FALSE(m.chooserFolders[0].isEmpty());
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    EXPECT_EQ(m.prompter.shown()[0].title, u"우편번호 DB 가져오기");
    EXPECT_EQ(m.prompter.shown()[0].icon, MessageIcon::information);
    for (const char* part : {"우편번호 자료를 가져왔습니다.", "발행일 : 2023-12-05",
                             "시도 : 1개 (서울특별시)", "건물 : 4,999", "건너뛴 줄 : 0"})
        EXPECT_TRUE(m.boxText(0).contains(QString::fromUtf8(part))) << part << "\n"
                                                                    << m.boxText(0).toStdString();
    // The window tells the new date by the time the box shows, the progress window gone.
    EXPECT_EQ(labelAtBox, QStringLiteral("우편번호 자료 2023-12 (5자리)"));
    EXPECT_FALSE(progressAtBox);
    EXPECT_EQ(m.storeLabel(), QStringLiteral("우편번호 자료 2023-12 (5자리)"));
    EXPECT_TRUE(QFile::exists(m.store()));
}

TEST(frmTodayImport, CancelOnTheProgressWindowKeepsTheOldStore) {
    ImportWindow m;
    // A first, complete import provides the old store that the cancelled one must leave alone.
    m.chosen = {m.dated2023()};
    m.importChosen();
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    const QByteArray before = bytesOf(m.store());

    // The user presses 취소 once the window counts rows of the big file.
    m.chosen = {m.busan(300000)};
    QString statusSeen;
    QTimer watcher;
    // Polls every millisecond within the import's event loop. It waits for a status that names the
    // big file, so the cancel comes while that file is being read and not before the import has
    // begun.
    watcher.setInterval(1);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        ui::frmTodayImport* progress = progressWindow();
        if (!progress) return;
        const QString status = child<QLabel>(*progress, "lblStatus")->text();
        if (!status.contains(QStringLiteral("부산광역시.txt (부산광역시)"))) return;
        statusSeen = status;
        // Stopped before the click, so that cancel is pressed once only.
        watcher.stop();
        QTest::mouseClick(child<QPushButton>(*progress, "cmdCancel"), Qt::LeftButton);
    });
    watcher.start();
    m.importChosen();
    EXPECT_TRUE(statusSeen.contains(QStringLiteral("읽은 줄 : "))) << statusSeen.toStdString();
    // Two boxes in all: the success of the first import and the notice of the cancelled one at
    // index 1.
    ASSERT_EQ(m.prompter.shown().size(), 2u);
    EXPECT_TRUE(m.boxText(1).contains(QStringLiteral("가져오기를 취소했습니다.")))
        << m.boxText(1).toStdString();
    EXPECT_TRUE(m.boxText(1).contains(QStringLiteral("우편번호 자료는 그대로입니다.")));
    // Compared byte for byte, since a store that was rewritten with equal data would still mean
    // that the cancelled import had touched it. Hidden files are listed below as well, so a
    // leftover under a hidden name would show.
    EXPECT_EQ(bytesOf(m.store()), before);
    // Beside the book start-up installed, the store alone: no temporary copy is left.
    EXPECT_EQ(QDir(m.dataFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Addrix.ini"), QStringLiteral("Addrix.txt"),
                           QStringLiteral("today-postcodes.sqlite")}));
    EXPECT_EQ(m.storeLabel(), QStringLiteral("우편번호 자료 2023-12 (5자리)"));
}

TEST(frmTodayImport, ARefusedFileIsToldInTheBoxAndNoChoiceDoesNothing) {
    ImportWindow m;
    // An empty list is what a dismissed chooser returns. It must end quietly, without a box and
    // without creating a store.
    m.chosen = {};
    m.importChosen();
    EXPECT_TRUE(m.prompter.shown().empty());
    EXPECT_FALSE(QFile::exists(m.store()));

    // The 2015 sample holds six-digit codes and is refused, so the box warns, no store appears and
    // the label keeps its first text.
    m.chosen = {sample2015};
    m.importChosen();
    ASSERT_EQ(m.prompter.shown().size(), 1u);
    EXPECT_EQ(m.prompter.shown()[0].icon, MessageIcon::exclamation);
    EXPECT_TRUE(m.boxText(0).contains(QStringLiteral("6자리 우편번호 자료는 이미 들어 있습니다")))
        << m.boxText(0).toStdString();
    EXPECT_FALSE(QFile::exists(m.store()));
    EXPECT_EQ(m.storeLabel(), QStringLiteral("우편번호 자료 없음 (2015년 6자리만)"));
}

}  // namespace
}  // namespace mailora::testing

namespace mailora::testing {
namespace {

// 도로명주소도 쓰기: off and disabled without a store of today's codes; enabled once one is
// imported; ticked, a search writes the building's road-name address beside the row the store
// decides, and the tick is there again at the next start.
TEST(frmTodayImport, TheRoadAddressBoxNeedsTheStoreWritesTheAddressAndIsRemembered) {
    ImportWindow m;
    auto* box = child<QCheckBox>(*m.window, "chkRoadAddress");
    EXPECT_EQ(box->text(), QStringLiteral("도로명주소도 쓰기"));
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());
    m.chosen = {m.dated2023()};
    m.importChosen();
    EXPECT_TRUE(box->isEnabled());

    box->click();
    ASSERT_TRUE(box->isChecked());
    m.makeWindow();
    // Looked up again, because the earlier pointer belonged to the window that makeWindow
    // destroyed.
    box = child<QCheckBox>(*m.window, "chkRoadAddress");
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());

    // Row 2 has a lot number and leads to one building; row 3 names only a neighbourhood, so no
    // building can be decided and its road address must stay empty.
    m.host.put({'D', 2}, u"서울특별시 강남구 개포동 1245-5");
    m.host.put({'D', 3}, u"서울 중구 회현1가");
    QTest::mouseClick(child<QPushButton>(*m.window, "cmdSearch1"), Qt::LeftButton);
    EXPECT_EQ(m.host.cell({'C', 2}).value, u"06303");
    // The column headed 도로명주소 after the last one used.
    char column = 0;
    // Searches the heading row from A to Z and stops at the first match. column stays 0 if the
    // heading is missing, which the assertion catches before the cells are read.
    for (char c = 'A'; c <= 'Z' && !column; ++c)
        if (m.host.cell({c, 1}).value == u"도로명주소") column = c;
    ASSERT_NE(column, 0);
    EXPECT_EQ(m.host.cell({column, 2}).value, u"서울특별시 강남구 개포로17길 9-3 (개포동, G-heim)");
    EXPECT_EQ(m.host.cell({column, 3}).value, u"");

    // Unticked: remembered as well.
    box->click();
    // The box is clicked in the second window and checked in a third, so the cleared tick has to
    // come from what was remembered, not from the widget.
    m.makeWindow();
    EXPECT_FALSE(child<QCheckBox>(*m.window, "chkRoadAddress")->isChecked());
}

}  // namespace
}  // namespace mailora::testing
