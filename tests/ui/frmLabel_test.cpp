/*
 * Drives the label print dialog as a user does, by clicks and typed text, over a list in the
 * memory host. The pages go to a recording destination, whose surface keeps texts and rectangles
 * by page, or into a real PDF when the test says there is no printer. Questions and messages land
 * in a recording prompter with prepared answers. The registry and the label state carry choices
 * from one dialog to the next, so several tests close one dialog and open another. Modal windows
 * block the click that opens them, so their handling is queued before that click.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest/QTest>

#include "batch/layoutDetection.h"
#include "labels/initialiseLabelFormats.h"
#include "labels/keptProductMargins.h"
#include "labels/labelFormat.h"
#include "labels/labelProducts.h"
#include "labels/labelTexts.h"
#include "store/registry.h"
#include "tests/support/hangulTyping.h"
#include "tests/ui/labelWindowFixture.h"
#include "ui/frmLabel.h"
#include "ui/frmPrintForm.h"
#include "ui/labelPageView.h"

namespace mailora::testing {
namespace {

using labels::RecordingSurface;
using ui::frmLabel;

template <typename W>
W* control(QWidget& window, const char* name) {
    W* widget = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Clicks and visibility checks need a window that is really on the screen, so this waits until it
// is exposed.
void showWindow(QWidget& window) {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
}

// Clicks near the left end, where a check box or option button has its mark.
void click(QWidget* widget) {
    // A check box or option button may be wider than its mark and text, and a click in the empty
    // part does nothing; 8 pixels from the left hits the mark. Push buttons take the click there
    // as well.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
}

// Replaces a line edit's text as typed keys would.
void type(QLineEdit* edit, const QString& text) {
    // The old text goes first by select all and Delete, then each character is sent as a key event
    // carrying its text, so the dialog reacts after every character as it does to a user. An empty
    // text just clears the box.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, c, {});
}

// Reads from the key the dialog itself writes to, so a test sees what the next dialog will find.
QString readValue(const char* name) {
    return regReadValue(RegRoot::currentUser, labels::labelRegistryKey, QString::fromUtf8(name))
        .toText();
}

class FrmLabelTest : public LabelWindowTest {};

// Entries of the type list that stand for a format slot, before the label sheet products.
int formatEntries(const QComboBox& list) {
    // A format entry carries its slot number, 0 or higher, as its data. Maker headings and
    // products must carry a negative number: an entry without data would read as 0 and be counted
    // as a slot.
    int count = 0;
    for (int i = 0; i < list.count(); ++i) count += list.itemData(i).toInt() >= 0;
    return count;
}

TEST_F(FrmLabelTest, AllPagesOf25RowsOn2x6AreThreePagesWithTheirHeaders) {
    fillRows(25);
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);
    // The 25 recipients fill rows 2 to 26 below the headings. At 12 labels a page that makes 12 +
    // 12 + 1, so three pages.
    EXPECT_EQ(dialog.lastRow(), 26);
    EXPECT_EQ(dialog.pageTotal(), 3);
    EXPECT_EQ(control<QComboBox>(dialog, "cmbPaper")->currentText(),
              QStringLiteral("2×6 (12매용)"));
    EXPECT_TRUE(control<QRadioButton>(dialog, "Option3")->isChecked());
    EXPECT_EQ(control<QLineEdit>(dialog, "edPage")->text(), QStringLiteral("3"));

    click(control<QPushButton>(dialog, "cmdPrint"));

    // Every page is a print job of its own, so the number of ended jobs is the number of pages.
    ASSERT_EQ(destination.surface->jobsEnded(), 3);
    EXPECT_EQ(header(0), QStringLiteral("1 / 3"));
    EXPECT_EQ(header(1), QStringLiteral("2 / 3"));
    EXPECT_EQ(header(2), QStringLiteral("3 / 3"));
    // Page 2 holds rows 14 to 25, page 3 row 26 alone (rows 27 to 37 are empty).
    const auto page2 = printed(1, QStringLiteral("주소"));
    ASSERT_EQ(page2.size(), 12u);
    EXPECT_EQ(page2.front().text, QStringLiteral("주소14"));
    EXPECT_EQ(page2.back().text, QStringLiteral("주소25"));
    const auto page3 = printed(2, QStringLiteral("주소"));
    ASSERT_EQ(page3.size(), 1u);
    EXPECT_EQ(page3.front().text, QStringLiteral("주소26"));
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(FrmLabelTest, TestPrintPrintsPageOneWhateverTheRange) {
    fillRows(25);
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);
    // The range is set to start at page 2 on purpose: the test print has to ignore it and still
    // print page 1, with the full total in the header.
    type(control<QLineEdit>(dialog, "stPage"), QStringLiteral("2"));
    control<QCheckBox>(dialog, "chkTestPrint")->setChecked(true);

    click(control<QPushButton>(dialog, "cmdPrint"));

    ASSERT_EQ(destination.surface->jobsEnded(), 1);
    EXPECT_EQ(header(0), QStringLiteral("1 / 3"));
    EXPECT_EQ(printed(0, QStringLiteral("주소")).front().text, QStringLiteral("주소2"));
}

TEST_F(FrmLabelTest, TypingAFirstPageChoosesTheRangeAndAllPagesPutsTheWholeRangeBack) {
    fillRows(25);
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);
    auto* stPage = control<QLineEdit>(dialog, "stPage");
    auto* edPage = control<QLineEdit>(dialog, "edPage");

    // Typing in a page box moves the choice from all pages, Option3, to the range, Option4,
    // without a click on it.
    type(stPage, QStringLiteral("2"));
    EXPECT_TRUE(control<QRadioButton>(dialog, "Option4")->isChecked());

    click(control<QRadioButton>(dialog, "Option3"));
    EXPECT_EQ(stPage->text(), QStringLiteral("1"));
    EXPECT_EQ(edPage->text(), QStringLiteral("3"));
    // Putting 1 and 3 back changes the boxes' text, which would choose the range if typed. The
    // dialog must not take its own change for the user's.
    EXPECT_TRUE(control<QRadioButton>(dialog, "Option3")->isChecked());

    // A last page that is no number is not the total either.
    edPage->clear();
    EXPECT_TRUE(control<QRadioButton>(dialog, "Option4")->isChecked());
}

TEST_F(FrmLabelTest, FirstPageZeroPrintsFromPageOne) {
    fillRows(25);
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);
    // Page 0 counts as page 1, so 0 to 2 prints two pages. The header still gives the list's total
    // of 3, not the number of pages printed.
    type(control<QLineEdit>(dialog, "stPage"), QStringLiteral("0"));
    type(control<QLineEdit>(dialog, "edPage"), QStringLiteral("2"));

    click(control<QPushButton>(dialog, "cmdPrint"));

    ASSERT_EQ(destination.surface->jobsEnded(), 2);
    EXPECT_EQ(header(0), QStringLiteral("1 / 3"));
    EXPECT_EQ(header(1), QStringLiteral("2 / 3"));
}

TEST_F(FrmLabelTest, ALastPageBelowTheFirstPrintsNothing) {
    fillRows(25);
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);
    type(control<QLineEdit>(dialog, "stPage"), QStringLiteral("3"));
    type(control<QLineEdit>(dialog, "edPage"), QStringLiteral("2"));

    click(control<QPushButton>(dialog, "cmdPrint"));

    // An empty range ends before the destination is opened, and without a message.
    EXPECT_EQ(destination.opened, 0);
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(FrmLabelTest, ATypedHonorificIsPrintedAsTyped) {
    fillRows(3);
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);
    // The honorific is committed as an input method does it. It is joined to the title as it
    // stands, so the space in front of it has to come from the typed text.
    replaceByCommit(control<QComboBox>(dialog, "cmbHoching")->lineEdit(),
                    QStringLiteral(" 여사님"));
    control<QCheckBox>(dialog, "chkTestPrint")->setChecked(true);

    click(control<QPushButton>(dialog, "cmdPrint"));

    const auto titles = printed(0, QStringLiteral("부장"));
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles.front().text, QStringLiteral("부장 여사님"));
}

TEST_F(FrmLabelTest, PrintNotesTheLabelTypeAndPaperInTheRegistry) {
    fillRows(3);
    const std::pair<const char*, QString> cases[] = {
        {"Option1", QStringLiteral("2×6 (12매용)0")},
        {"OptPaper", QStringLiteral("2×6 (12매용)1")},
    };
    // The value is the label type's name with one digit after it, 0 for Option1 and 1 for
    // OptPaper. Each case gets a new dialog, so the option clicked before does not carry over
    // inside the window.
    for (const auto& [option, expected] : cases) {
        frmLabel dialog(host, prompter, state, destination);
        showWindow(dialog);
        click(control<QRadioButton>(dialog, option));
        click(control<QPushButton>(dialog, "cmdPrint"));
        EXPECT_EQ(readValue("Label"), expected) << option;
    }
}

TEST_F(FrmLabelTest, WithoutADefaultPrinterThePagesGoIntoOnePdfTheUserChooses) {
    fillRows(25);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("labels.pdf"));
    ui::SystemLabelPrintDestination system;
    // Both hooks are replaced, so the test neither depends on the printers of the machine it runs
    // on nor opens a real file chooser.
    system.hasDefaultPrinter = [] { return false; };
    int chooserShown = 0;
    system.choosePdfFile = [&](QWidget*) {
        ++chooserShown;
        return pdf;
    };
    frmLabel dialog(host, prompter, state, system);
    showWindow(dialog);

    click(control<QPushButton>(dialog, "cmdPrint"));

    // the question, then where the file went
    ASSERT_EQ(prompter.shown().size(), 2u);
    EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::yesNo);
    const QString saved = QString::fromStdU16String(prompter.shown()[1].text);
    EXPECT_TRUE(saved.contains(QStringLiteral("3쪽"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QDir::toNativeSeparators(pdf))) << saved.toStdString();
    // One chooser for three pages: the file is asked for once per print, not once per page.
    EXPECT_EQ(chooserShown, 1);
    // The file is read back with separate programs, so the page count and the text come from the
    // PDF itself and not from what the dialog reports.
    QProcess info;
    info.start(QStringLiteral(PDFINFO_EXECUTABLE), {pdf});
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+3\\b")));
    QProcess text;
    text.start(QStringLiteral(PDFTOTEXT_EXECUTABLE), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    // pdftotext ends each page with a form feed, so splitting there gives the pages in order; a
    // last empty piece may follow, hence at least 3.
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QChar('\f'));
    ASSERT_GE(pages.size(), 3);
    // The pattern leaves room for up to two characters on each side of the slash, since extracted
    // text may be spaced differently. The non-digits at both ends keep \"1 / 3\" from matching
    // inside \"11 / 3\" or \"1 / 30\".
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(pages[p - 1].contains(
            QRegularExpression(QStringLiteral("(^|\\D)%1\\D{0,2}/\\D{0,2}3(\\D|$)").arg(p))))
            << pages[p - 1].toStdString();
    EXPECT_TRUE(pages[2].contains(QStringLiteral("주소26")));
}

TEST_F(FrmLabelTest, DecliningThePdfPrintsNothing) {
    fillRows(3);
    ui::SystemLabelPrintDestination system;
    system.hasDefaultPrinter = [] { return false; };
    int chooserShown = 0;
    system.choosePdfFile = [&](QWidget*) {
        ++chooserShown;
        return QString();
    };
    // The answer no ends the print before a file is asked for, and no second message follows the
    // question.
    prompter.answers = {MessageAnswer::no};
    frmLabel dialog(host, prompter, state, system);
    showWindow(dialog);

    click(control<QPushButton>(dialog, "cmdPrint"));

    EXPECT_EQ(chooserShown, 0);
    EXPECT_EQ(prompter.shown().size(), 1u);
}

// Runs the action on the layout editor once the preview has opened it.
void whenEditorOpens(const std::function<void(ui::frmPrintForm&)>& action) {
    // Must be called before the click that opens the editor: that click does not return until the
    // editor closes. The zero timer fires in the editor's own event loop, when it is the active
    // modal window.
    QTimer::singleShot(0, [action] {
        auto* editor = qobject_cast<ui::frmPrintForm*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        action(*editor);
        // An editor the action left open is closed here; otherwise the click that opened it would
        // never return.
        if (editor->isVisible()) editor->close();
    });
}

TEST_F(FrmLabelTest, TheMemoIsLeftOutWhenTheUserSaysSoAndTheChoiceIsKept) {
    fillRows(3);
    {
        // The first dialog lives in its own block so that it is gone before the second is made;
        // the second can know the choice only from what was kept.
        frmLabel dialog(host, prompter, state, destination);
        showWindow(dialog);
        auto* memo = control<QCheckBox>(dialog, "chkMemo");
        EXPECT_TRUE(memo->isChecked());
        click(control<QPushButton>(dialog, "cmdPrint"));
        EXPECT_EQ(printed(0, QStringLiteral("메모")).size(), 3u);

        click(memo);
        click(control<QPushButton>(dialog, "cmdPrint"));
        // The surface goes on counting across prints: the first print was page index 0, so the one
        // without the memo is index 1.
        ASSERT_EQ(destination.surface->jobsEnded(), 2);
        EXPECT_TRUE(printed(1, QStringLiteral("메모")).empty());
        EXPECT_EQ(printed(1, QStringLiteral("주소")).size(), 3u);
        EXPECT_EQ(readValue("PrintMemo"), QStringLiteral("0"));
    }
    frmLabel again(host, prompter, state, destination);
    showWindow(again);
    EXPECT_FALSE(control<QCheckBox>(again, "chkMemo")->isChecked());
    // the preview leaves it out as well
    whenEditorOpens([](ui::frmPrintForm& editor) {
        // A field box on the editor's page has its text as tooltip, so an empty one means the memo
        // is not shown, while the address of the first recipient still is.
        EXPECT_TRUE(editor.page()->fieldBox(labels::LabelField::Memo)->toolTip().isEmpty());
        EXPECT_EQ(editor.page()->fieldBox(labels::LabelField::Addr1)->toolTip(),
                  QStringLiteral("주소2"));
    });
    click(control<QPushButton>(again, "cmdPreview"));
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(FrmLabelTest, LabelsWithoutAPostcodeAreCountedBeforeThePrint) {
    fillRows(25);
    // rows 5, 9, 12 (blanks only) and 15 have an address but no postcode; row 20 has no address
    // and prints no label
    for (const int row : {5, 9, 15, 20}) host.put({'C', row}, u"");
    host.put({'C', 12}, u"  ");
    host.put({'D', 20}, u"");
    struct Case {
        const char* first;
        const char* last;
        bool testPrint;
        MessageAnswer answer;
        int count;  // 0: no question
        int firstRow;
        int pages;
    };
    // Page 1 holds rows 2 to 13 and so three of the labels, rows 5, 9 and 12; page 2 holds rows 14
    // to 25 with row 15. Pages 1 to 3 give 4, pages 2 to 3 give 1 starting at row 15, page 3 gives
    // none, and the test print counts page 1 alone, 3.
    const Case cases[] = {
        {"1", "3", false, MessageAnswer::cancel, 4, 5, 0},
        {"1", "3", false, MessageAnswer::ok, 4, 5, 3},
        {"2", "3", false, MessageAnswer::ok, 1, 15, 2},
        {"3", "3", false, MessageAnswer::ok, 0, 0, 1},
        {"1", "3", true, MessageAnswer::cancel, 3, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "-" + c.last + (c.testPrint ? " test" : ""));
        // Each case has its own prompter and printer, so the counts of questions and jobs start at
        // zero.
        RecordingPrompter asked;
        asked.answers = {c.answer};
        RecordingDestination printer;
        frmLabel dialog(host, asked, state, printer);
        showWindow(dialog);
        type(control<QLineEdit>(dialog, "stPage"), QString::fromLatin1(c.first));
        type(control<QLineEdit>(dialog, "edPage"), QString::fromLatin1(c.last));
        control<QCheckBox>(dialog, "chkTestPrint")->setChecked(c.testPrint);

        click(control<QPushButton>(dialog, "cmdPrint"));

        ASSERT_EQ(asked.shown().size(), c.count ? 1u : 0u);
        if (c.count) {
            EXPECT_EQ(asked.shown()[0].buttons, MessageButtons::continueCancel);
            const QString text = QString::fromStdU16String(asked.shown()[0].text);
            EXPECT_TRUE(text.contains(QStringLiteral("%1개").arg(c.count))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("%1행").arg(c.firstRow)))
                << text.toStdString();
        }
        // Cancel must stop before the printer is opened, not just before the first page.
        EXPECT_EQ(printer.opened, c.pages ? 1 : 0);
        EXPECT_EQ(printer.surface->jobsEnded(), c.pages);
    }
}

TEST_F(FrmLabelTest, LabelsWhoseAddressIsCutEvenAtTheSmallestSizeAreCountedBeforeThePrint) {
    fillRows(25);
    // rows 7 and 19 hold addresses no size fits into the 2×6 address box; row 3's fits smaller
    QString tooLong;
    // Twelve repetitions make an address that is too long even at the smallest size, while the one
    // in row 3 needs only a smaller size and must not be counted.
    for (int i = 0; i < 12; ++i) tooLong += QStringLiteral("서울특별시 노원구 상계동 109동 ");
    host.put({'D', 7}, tooLong.toStdU16String());
    host.put({'D', 19}, tooLong.toStdU16String());
    host.put({'D', 3}, u"서울특별시 노원구 상계동 109동 204호(상계동, 벽산아파트단지내상가) 2층");
    struct Case {
        const char* first;
        MessageAnswer answer;
        int count;  // 0: no question
        int firstRow;
        int pages;
    };
    // Row 7 is on page 1 and row 19 on page 2, so starting from page 1 counts 2, from page 2
    // counts 1 with row 19 as the first, and from page 3 asks nothing.
    const Case cases[] = {
        {"1", MessageAnswer::cancel, 2, 7, 0},
        {"1", MessageAnswer::ok, 2, 7, 3},
        {"2", MessageAnswer::ok, 1, 19, 2},
        {"3", MessageAnswer::ok, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        RecordingPrompter asked;
        asked.answers = {c.answer};
        RecordingDestination printer;
        frmLabel dialog(host, asked, state, printer);
        showWindow(dialog);
        // Only the first page is typed; the last stays at the total of 3 the dialog filled in.
        type(control<QLineEdit>(dialog, "stPage"), QString::fromLatin1(c.first));

        click(control<QPushButton>(dialog, "cmdPrint"));

        ASSERT_EQ(asked.shown().size(), c.count ? 1u : 0u);
        if (c.count) {
            EXPECT_EQ(asked.shown()[0].buttons, MessageButtons::continueCancel);
            const QString text = QString::fromStdU16String(asked.shown()[0].text);
            EXPECT_TRUE(text.contains(
                QStringLiteral("라벨 %1개의 주소가 칸에 다 들어가지 않습니다 (처음: %2행)")
                    .arg(c.count)
                    .arg(c.firstRow)))
                << text.toStdString();
        }
        EXPECT_EQ(printer.opened, c.pages ? 1 : 0);
        EXPECT_EQ(printer.surface->jobsEnded(), c.pages);
    }
}

TEST_F(FrmLabelTest, PrintingFromAClosedListSaysSoBeforeAskingAnything) {
    fillRows(3);
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);
    // Closed only after the dialog is up, as when the user closes the list behind it.
    host.closed = true;
    for (const char* button : {"cmdPrint", "cmdPreview"}) {
        SCOPED_TRACE(button);
        // The prompter keeps the message of the first button, so each round checks that exactly
        // one was added.
        const size_t before = prompter.shown().size();
        click(control<QPushButton>(dialog, button));
        ASSERT_EQ(prompter.shown().size(), before + 1);
        const QString text = QString::fromStdU16String(prompter.shown().back().text);
        EXPECT_TRUE(text.contains(QStringLiteral("목록 창이 닫혔습니다"))) << text.toStdString();
        EXPECT_EQ(destination.opened, 0);
    }
}

TEST_F(FrmLabelTest, TheTwoTestPrintsHaveNamesOfTheirOwnAndTheMarginsTheirUnit) {
    frmLabel dialog(host, prompter, state, destination);
    EXPECT_EQ(control<QPushButton>(dialog, "cmdOutlinePrint")->text(),
              QStringLiteral("칸 테스트 인쇄"));
    EXPECT_EQ(control<QCheckBox>(dialog, "chkTestPrint")->text(), QStringLiteral("테스트 인쇄"));
    // each margin box is followed by its unit
    auto* grid = control<QLineEdit>(dialog, "txtTopMargin")->parentWidget()->layout();
    auto* margins = qobject_cast<QGridLayout*>(grid);
    ASSERT_NE(margins, nullptr);
    // The unit is looked up by position: the cell right of the margin box in the same grid row
    // must hold a label with mm.
    for (const char* name : {"txtTopMargin", "txtLeftMargin"}) {
        const int index = margins->indexOf(control<QLineEdit>(dialog, name));
        int row = 0, column = 0, rows = 0, columns = 0;
        margins->getItemPosition(index, &row, &column, &rows, &columns);
        auto* unit = qobject_cast<QLabel*>(margins->itemAtPosition(row, column + 1)->widget());
        ASSERT_NE(unit, nullptr) << name;
        EXPECT_EQ(unit->text(), QStringLiteral("mm"));
    }
}

TEST_F(FrmLabelTest, AListWithoutAPostcodeColumnPrintsWithoutTheQuestion) {
    fillRows(3);
    SheetLayout layout;
    // Without a postcode column no label can be said to lack its postcode, so the question about
    // missing ones must not come up.
    layout.postcode = noColumn;
    frmLabel dialog(host, layout, prompter, state, destination);
    showWindow(dialog);

    click(control<QPushButton>(dialog, "cmdPrint"));

    EXPECT_TRUE(prompter.shown().empty());
    EXPECT_EQ(destination.surface->jobsEnded(), 1);
}

// The PDF file chooser of a machine without a printer, as the user sees it.
class FrmLabelPdfTest : public LabelWindowTest {
  protected:
    // Prints all pages and saves the PDF where the chooser suggests; returns the folder the
    // chooser opened in.
    QString printIntoSuggestedFile(const QString& workbook, const QString& templateFile) {
        // Only the printer check is replaced here. The file chooser is the program's own, because
        // the folder it opens in is what the test is about.
        ui::SystemLabelPrintDestination system;
        system.hasDefaultPrinter = [] { return false; };
        frmLabel dialog(host, prompter, state, system);
        dialog.setListFile(workbook, templateFile);
        showWindow(dialog);
        QString folder;
        // Queued before the click, since the chooser blocks it. The locals caught by reference are
        // still alive when this runs, because the click has not returned yet.
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            folder = chooser->directory().absolutePath();
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the chooser's own version still runs and takes the suggested file name.
            static_cast<QDialog*>(chooser)->accept();
        });
        click(control<QPushButton>(dialog, "cmdPrint"));
        return folder;
    }
    QTemporaryDir lists;
    QTemporaryDir programData;
};

TEST_F(FrmLabelPdfTest, TheChooserOpensInTheListsFolderOrTheTemplatesAndTheSavedFileIsNamed) {
    fillRows(3);
    const QString workbook = lists.filePath(QStringLiteral("recipients.xlsx"));
    const QString templateFile = programData.filePath(QStringLiteral("Mailora.nxl"));
    // The first case has a workbook on disk, and its folder wins over the template's. The second
    // has an empty path, as for a list that was never saved, and falls back to the template's
    // folder.
    const std::pair<QString, QString> cases[] = {
        {workbook, lists.path()},
        {QString(), programData.path()},
    };
    for (const auto& [list, folder] : cases) {
        SCOPED_TRACE(list.toStdString());
        // Starts with no messages, so that the second round too counts just its own question and
        // its note of the saved file.
        prompter = RecordingPrompter();
        EXPECT_EQ(printIntoSuggestedFile(list, templateFile), QDir(folder).absolutePath());
        const QString pdf = QDir(folder).filePath(QStringLiteral("주소라벨.pdf"));
        EXPECT_TRUE(QFile::exists(pdf));
        ASSERT_EQ(prompter.shown().size(), 2u);
        EXPECT_EQ(prompter.shown()[1].icon, MessageIcon::information);
        const QString said = QString::fromStdU16String(prompter.shown()[1].text);
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(pdf))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("1쪽"))) << said.toStdString();
    }
}

// A printer that fails on its second page.
class FailingSurface : public RecordingSurface {
  public:
    FailingSurface() : RecordingSurface(11906, 16838) {}
    void endDoc() override {
        // One job has already ended when the second page ends, so the first page succeeds and the
        // second throws before it is counted.
        if (jobsEnded() == 1) throw Failure(failure::printerError, "Printer error: out of paper");
        RecordingSurface::endDoc();
    }
};

TEST_F(FrmLabelTest, APrinterFailureIsShownAndStopsTheRunAtItsPage) {
    fillRows(25);
    destination.surface = std::make_unique<FailingSurface>();
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);

    click(control<QPushButton>(dialog, "cmdPrint"));

    // Page 1 stays counted, page 2 failed at its end, and page 3 with row 26 was never begun.
    EXPECT_EQ(destination.surface->jobsEnded(), 1);
    EXPECT_EQ(printed(1, QStringLiteral("주소26")).size(), 0u);
    ASSERT_EQ(prompter.shown().size(), 1u);
    const QString text = QString::fromStdU16String(prompter.shown()[0].text);
    EXPECT_TRUE(text.contains(QStringLiteral("2쪽"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("out of paper")));
}

TEST_F(FrmLabelTest, AFormatAboveSlotSixLeftActiveByTheEditorComesBack) {
    fillRows(3);
    // The built-in formats must be in place first, because the loop below copies the record of
    // slot 0.
    labels::initialiseLabelFormats(state);
    for (int slot = 4; slot <= 7; ++slot) {
        QStringList fields = labels::splitLabelFormat(state.formats.record(0));
        // Only the name differs from slot 0: slot 4 becomes 2×2 (4매용) and slot 7 becomes 2×5
        // (10매용). With the built-in slots 0 to 3 that makes 8 formats.
        fields[0] = QStringLiteral("2×%1 (%2매용)").arg(slot - 2).arg(2 * (slot - 2));
        state.formats.setRecord(slot, labels::joinLabelFormat(fields));
    }
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);
    auto* cmbPaper = control<QComboBox>(dialog, "cmbPaper");
    EXPECT_EQ(formatEntries(*cmbPaper), 8);

    // The editor changes the active format while the dialog waits behind it. When it closes, the
    // dialog has to take slot 7 over into its own list.
    whenEditorOpens([](ui::frmPrintForm& editor) {
        editor.findChild<QComboBox*>(QStringLiteral("cmbPaper"))->setCurrentIndex(7);
    });
    click(control<QPushButton>(dialog, "cmdPreview"));

    EXPECT_EQ(state.ActiveLabelFormat, 7);
    EXPECT_EQ(cmbPaper->currentIndex(), 7);
    EXPECT_EQ(cmbPaper->currentText(), QStringLiteral("2×5 (10매용)"));
}

TEST_F(FrmLabelTest, AListInItsOwnColumnsPrintsFromTheColumnsItsHeadingsName) {
    // The registered-mail upload's columns; row 5 has a name but no address.
    const char16_t* headings[] = {u"수수료",   u"환부",     u"규격",     u"중량",     u"수취인",
                                  u"우편번호", u"기본주소", u"상세주소", u"문서번호", u"문서제목"};
    for (char c = 'A'; c <= 'J'; ++c) host.put({c, 1}, headings[c - 'A']);
    for (int row = 2; row <= 5; ++row) {
        const std::u16string n = QString::number(row).toStdU16String();
        host.put({'A', row}, u"2,500");
        host.put({'B', row}, u"N");
        host.put({'E', row}, u"수취인" + n);
        // Row 5 keeps its fee, its mark and its name but gets no address, so it must not become a
        // label.
        if (row == 5) continue;
        host.put({'F', row}, u"우편" + n);
        host.put({'G', row}, u"기본" + n);
        host.put({'H', row}, u"상세" + n);
        host.put({'I', row}, u"문서" + n);
        host.put({'J', row}, u"제목" + n);
    }
    // The columns come from the headings as they do in the program, so this covers detection and
    // printing together.
    const LayoutDetection detection = detectLayout(host);
    ASSERT_TRUE(detection.layout) << detection.problem;

    frmLabel dialog(host, *detection.layout, prompter, state, destination);
    showWindow(dialog);
    // Row 5 is last in the sheet, but the last row with an address is 4, which leaves three
    // labels.
    EXPECT_EQ(dialog.lastRow(), 4);
    EXPECT_EQ(dialog.pageTotal(), 1);
    click(control<QPushButton>(dialog, "cmdPrint"));

    ASSERT_EQ(destination.surface->jobsEnded(), 1);
    const auto addresses = printed(0, QStringLiteral("기본"));
    ASSERT_EQ(addresses.size(), 3u);
    EXPECT_EQ(addresses.front().text, QStringLiteral("기본2"));
    EXPECT_EQ(printed(0, QStringLiteral("상세")).size(), 3u);
    // The format spaces the name's characters.
    const auto names = printed(0, QStringLiteral("수 취 인"));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.front().text, QStringLiteral("수 취 인 2"));
    // The postcode is printed one character at a time.
    EXPECT_EQ(printed(0, QStringLiteral("우")).size(), 3u);
    EXPECT_EQ(printed(0, QStringLiteral("편")).size(), 3u);
    // Neither the columns the label does not use nor the headings themselves may reach the paper.
    for (const char* other : {"2,500", "N", "문서", "제목", "수수료", "우편번호"})
        EXPECT_TRUE(printed(0, QString::fromUtf8(other)).empty()) << other;
    EXPECT_TRUE(prompter.shown().empty());
}

// A titled list: its title, its date and its headings are never printed; the first label is the
// row after the headings, and an empty lot-number address is printed from the road-name column.
TEST_F(FrmLabelTest, ATitledListPrintsFromTheRowAfterItsHeadings) {
    // Empties whatever the fixture put into A to F, so that no heading or recipient of its own is
    // left beside the titled list.
    for (int row = 1; row <= host.usedRowCount(); ++row)
        for (char c = 'A'; c <= 'F'; ++c) host.put({c, row}, u"");
    host.put({'A', 1}, u"2026년 연말 발송 명단");
    host.put({'A', 2}, u"작성일: 2026-12-01");
    const char16_t* headings[] = {u"수취인*", u"우편번호", u"도로명주소", u"지번주소"};
    for (char c = 'A'; c <= 'D'; ++c) host.put({c, 3}, headings[c - 'A']);
    for (int row = 4; row <= 6; ++row) {
        const std::u16string n = QString::number(row).toStdU16String();
        host.put({'A', row}, u"받는이" + n);
        host.put({'B', row}, u"0317" + n);
        host.put({'C', row}, u"도로" + n);
        // Row 5 gets no lot-number address; it is the row that has to fall back to its road-name
        // address.
        if (row != 5) host.put({'D', row}, u"지번" + n);
    }
    const LayoutDetection detection = detectLayout(host);
    ASSERT_TRUE(detection.layout) << detection.problem;
    EXPECT_EQ(detection.layout->headingRow, 3);

    frmLabel dialog(host, *detection.layout, prompter, state, destination);
    showWindow(dialog);
    // Three recipients: as many labels as rows 2 to 4 of the template.
    EXPECT_EQ(dialog.lastRow(), 4);
    EXPECT_EQ(dialog.pageTotal(), 1);
    click(control<QPushButton>(dialog, "cmdPrint"));

    ASSERT_EQ(destination.surface->jobsEnded(), 1);
    const auto lots = printed(0, QStringLiteral("지번"));
    // Rows 4 and 6 print the lot-number address and row 5 the road-name one, so no label carries
    // both.
    ASSERT_EQ(lots.size(), 2u);
    EXPECT_EQ(lots.front().text, QStringLiteral("지번4"));
    const auto roads = printed(0, QStringLiteral("도로"));
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_EQ(roads.front().text, QStringLiteral("도로5"));
    for (const char* other : {"발송 명단", "작성일", "수취인", "우편번호", "지번주소"})
        EXPECT_TRUE(printed(0, QString::fromUtf8(other)).empty()) << other;
}

// The label sheet products in the type list: built-in formats first, then every product under
// its maker, found by its number.
class FrmLabelProductTest : public LabelWindowTest {
  protected:
    const labels::LabelProduct& product(const char* number) {
        // The number must be in the product table: front() needs at least one match.
        return *labels::findLabelProducts(QString::fromLatin1(number)).front();
    }
    QString chosenNumber(frmLabel& dialog) {
        auto* list = control<QComboBox>(dialog, "cmbPaper");
        // The product's number is stored one role above the default data, which holds the slot
        // number of a format.
        return list->itemData(list->currentIndex(), Qt::UserRole + 1).toString();
    }
};

TEST_F(FrmLabelProductTest, TheListHoldsTheFormatsThenEveryProductGroupedByMaker) {
    fillRows(3);
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);
    auto* list = control<QComboBox>(dialog, "cmbPaper");
    const auto& products = labels::labelProductTable();
    // The 2 are the headings, one for each maker; the 4 are the built-in formats in front.
    ASSERT_EQ(list->count(), 4 + 2 + static_cast<int>(products.size()));
    EXPECT_EQ(list->itemText(0), QStringLiteral("2×6 (12매용)"));
    EXPECT_EQ(list->itemText(3), QStringLiteral("3×8 (24매용)"));
    EXPECT_EQ(list->itemText(4), QStringLiteral("── 폼텍 ──"));
    EXPECT_EQ(list->itemText(5), QStringLiteral("폼텍 LS-3105 · 21칸 · 63.53×38.1"));
    auto* model = qobject_cast<QStandardItemModel*>(list->model());
    // A heading is a disabled item, so it can be seen in the list but not chosen.
    EXPECT_FALSE(model->item(4)->isEnabled());
    QString maker;
    int row = 4;
    // Walks the table and the list side by side and expects a heading whenever the maker changes.
    // This holds only while the products of one maker stand together in the table.
    for (const labels::LabelProduct& p : products) {
        if (QString::fromUtf8(p.maker) != maker) {
            maker = QString::fromUtf8(p.maker);
            EXPECT_EQ(list->itemText(row++), QStringLiteral("── ") + maker + QStringLiteral(" ──"));
        }
        SCOPED_TRACE(p.number);
        EXPECT_EQ(list->itemText(row), labels::productListText(p));
        // Products that cannot be printed stay in the list, but disabled.
        EXPECT_EQ(model->item(row)->isEnabled(), labels::printableProduct(p));
        ++row;
    }
    const int ls3108 = list->findData(QStringLiteral("LS-3108"), Qt::UserRole + 1);
    EXPECT_EQ(list->itemText(ls3108), QStringLiteral("폼텍 LS-3108 · 14칸 · 99.1×38.1"));
    EXPECT_TRUE(
        list->itemData(ls3108, Qt::ToolTipRole).toString().contains(QStringLiteral("15.15")));
}

TEST_F(FrmLabelProductTest, TheSearchBoxTakesAProductNumber) {
    fillRows(3);
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);
    auto* search = control<QLineEdit>(dialog, "txtProductSearch");
    auto* list = control<QComboBox>(dialog, "cmbPaper");
    auto* view = qobject_cast<QListView*>(list->view());

    // The digits alone are enough; the letters in front of the number may be left out. The match
    // is chosen at once, and its margins go into the boxes.
    type(search, QStringLiteral("3108"));
    EXPECT_EQ(chosenNumber(dialog), QStringLiteral("LS-3108"));
    EXPECT_EQ(list->currentText(), QStringLiteral("폼텍 LS-3108 · 14칸 · 99.1×38.1"));
    EXPECT_EQ(control<QLineEdit>(dialog, "txtTopMargin")->text(), QStringLiteral("13.8"));
    EXPECT_EQ(control<QLineEdit>(dialog, "txtLeftMargin")->text(), QStringLiteral("4.7"));
    EXPECT_EQ(dialog.pageTotal(), 1);
    EXPECT_TRUE(view->isRowHidden(0));  // the formats while searching
    EXPECT_FALSE(view->isRowHidden(list->currentIndex()));
    EXPECT_FALSE(view->isRowHidden(4));  // the heading of 폼텍
    // Products that do not match are hidden, while a maker's heading stays as long as one of its
    // products is shown.
    EXPECT_TRUE(view->isRowHidden(list->findData(QStringLiteral("V3230"), Qt::UserRole + 1)));
    EXPECT_FALSE(control<QLabel>(dialog, "lblMarginCheck")->isVisible());

    type(search, QStringLiteral("V3230"));
    EXPECT_EQ(chosenNumber(dialog), QStringLiteral("V3230"));
    // no margins are stated anywhere: centred, and the dialog says so
    EXPECT_EQ(control<QLineEdit>(dialog, "txtTopMargin")->text(), QStringLiteral("15.15"));
    // Centred on a sheet 210 mm wide: two labels of 99.06 mm leave 11.88 mm, and half of that is
    // 5.94.
    EXPECT_EQ(control<QLineEdit>(dialog, "txtLeftMargin")->text(), QStringLiteral("5.94"));
    EXPECT_TRUE(control<QLabel>(dialog, "lblMarginCheck")->isVisible());

    // Maker and number together find the product too, here arriving from an input method instead
    // of single keys.
    replaceByCommit(search, QStringLiteral("폼텍3108"));
    EXPECT_EQ(chosenNumber(dialog), QStringLiteral("LS-3108"));

    type(search, QStringLiteral("9999"));
    EXPECT_EQ(control<QLabel>(dialog, "lblProductSearch")->text(),
              QStringLiteral("찾는 제품이 없습니다"));
    // Without a match the headings are hidden as well as the products, so the search starts at row
    // 4, the first heading.
    for (int row = 4; row < list->count(); ++row) EXPECT_TRUE(view->isRowHidden(row)) << row;

    // An empty search is no search: the formats, the headings and all the products are back.
    type(search, QString());
    for (int row = 0; row < list->count(); ++row) EXPECT_FALSE(view->isRowHidden(row)) << row;
}

TEST_F(FrmLabelProductTest, AProductPrintsAtItsMarginsAndIsChosenAgainNextTime) {
    fillRows(3);
    {
        frmLabel dialog(host, prompter, state, destination);
        showWindow(dialog);
        type(control<QLineEdit>(dialog, "txtProductSearch"), QStringLiteral("LS-3108"));
        click(control<QPushButton>(dialog, "cmdPrint"));
        ASSERT_EQ(destination.surface->jobsEnded(), 1);
        EXPECT_TRUE(prompter.shown().empty());
    }
    // the second label stands one pitch of 101.6 mm right of the first, at 4.7 mm from the edge
    const auto addresses = printed(0, QStringLiteral("주소"));
    ASSERT_EQ(addresses.size(), 3u);
    // The same record the dialog prints from gives the address field's offset inside a label, so
    // the expected position follows the format.
    const labels::LabelFormat format = labels::LabelFormat::parse(labels::productFormatRecord(
        product("LS-3108"), labels::productGeometry(product("LS-3108"))));
    EXPECT_NEAR(addresses[0].x, 4.7 * 56.7 + format.fields[0].x, 0.01);
    // Lengths are in units of 56.7 to the millimetre: 101.6 mm is 5760.72, rounded to 5761. The
    // third label starts the second row, 38.1 mm lower, which is 2160.27 and rounds to 2160.
    EXPECT_NEAR(addresses[1].x - addresses[0].x, 5761, 0.01);
    EXPECT_NEAR(addresses[2].y - addresses[0].y, 2160, 0.01);
    EXPECT_EQ(readValue("Product"), QStringLiteral("LS-3108"));

    frmLabel again(host, prompter, state, destination);
    showWindow(again);
    EXPECT_EQ(chosenNumber(again), QStringLiteral("LS-3108"));
}

TEST_F(FrmLabelProductTest, TheTestPrintOutlinesEveryLabelAndTheTypedMarginsAreKept) {
    fillRows(3);
    {
        frmLabel dialog(host, prompter, state, destination);
        showWindow(dialog);
        // The product is chosen before the margins are typed, because choosing one fills both
        // margin boxes.
        type(control<QLineEdit>(dialog, "txtProductSearch"), QStringLiteral("V3230"));
        type(control<QLineEdit>(dialog, "txtTopMargin"), QStringLiteral("14"));
        type(control<QLineEdit>(dialog, "txtLeftMargin"), QStringLiteral("6.5"));
        click(control<QPushButton>(dialog, "cmdOutlinePrint"));
        ASSERT_EQ(destination.surface->jobsEnded(), 1);
        const auto& rectangles = destination.surface->rectangles();
        // All 14 labels of the sheet are outlined and numbered, although the list has only three
        // recipients.
        ASSERT_EQ(rectangles.size(), 14u);
        EXPECT_NEAR(rectangles[0].x0, 6.5 * 56.7, 0.01);
        EXPECT_NEAR(rectangles[0].y0, 14 * 56.7, 0.01);
        // 99.06 mm is about 5616.7 units; the wider tolerance leaves room for a width in whole
        // units.
        EXPECT_NEAR(rectangles[1].x1 - rectangles[1].x0, 99.06 * 56.7, 0.5);
        QStringList numbers;
        for (const auto& t : destination.surface->texts()) numbers << t.text;
        for (int n = 1; n <= 14; ++n) EXPECT_TRUE(numbers.contains(QString::number(n))) << n;
        // Margins the user has set need no further checking, so the notice is gone after the test
        // print.
        EXPECT_FALSE(control<QLabel>(dialog, "lblMarginCheck")->isVisible());
    }
    const auto kept = labels::keptProductMargins(product("V3230"));
    ASSERT_TRUE(kept);
    EXPECT_DOUBLE_EQ(kept->top, 14);
    EXPECT_DOUBLE_EQ(kept->left, 6.5);
    // Margins are kept per product, so those typed for V3230 must not show up for another one.
    EXPECT_FALSE(labels::keptProductMargins(product("V3340")));

    frmLabel again(host, prompter, state, destination);
    showWindow(again);
    // The new dialog has to prefer the kept margins to the centred ones, and it no longer asks for
    // them to be checked.
    type(control<QLineEdit>(again, "txtProductSearch"), QStringLiteral("V3230"));
    EXPECT_EQ(control<QLineEdit>(again, "txtTopMargin")->text(), QStringLiteral("14"));
    EXPECT_EQ(control<QLineEdit>(again, "txtLeftMargin")->text(), QStringLiteral("6.5"));
    EXPECT_FALSE(control<QLabel>(again, "lblMarginCheck")->isVisible());
}

TEST_F(FrmLabelProductTest, TheEditorStoresAProductsFormatAsAStoredFormat) {
    fillRows(3);
    frmLabel dialog(host, prompter, state, destination);
    showWindow(dialog);
    type(control<QLineEdit>(dialog, "txtProductSearch"), QStringLiteral("V3340"));
    whenEditorOpens([](ui::frmPrintForm& editor) {
        auto* paper = editor.findChild<QComboBox*>(QStringLiteral("cmbPaper"));
        // The editor works on the product's layout as a format with a name of its own, made of its
        // columns and rows, the maker and the number.
        EXPECT_EQ(paper->currentText(), QStringLiteral("3×8 애니라벨 V3340"));
        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("cmdClose")),
                          Qt::LeftButton);
    });
    click(control<QPushButton>(dialog, "cmdPreview"));

    // Slots 0 to 3 are the built-in formats, so the product goes into slot 4. The registry then
    // has the active slot in PaperType and the record itself under the slot's number.
    EXPECT_EQ(readValue("PaperType"), QStringLiteral("4"));
    EXPECT_EQ(labels::formatName(readValue("4")), QStringLiteral("3×8 애니라벨 V3340"));
    EXPECT_EQ(state.ActiveLabelFormat, 4);
    auto* list = control<QComboBox>(dialog, "cmbPaper");
    // The new format takes index 4, where the first maker's heading stood before, and the dialog
    // now has the stored format chosen in place of the product.
    EXPECT_EQ(list->currentIndex(), 4);
    EXPECT_EQ(list->currentText(), QStringLiteral("3×8 애니라벨 V3340"));
    EXPECT_EQ(formatEntries(*list), 5);
}

}  // namespace
}  // namespace mailora::testing
