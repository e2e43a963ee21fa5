/*
 * Drives the label layout editor with synthetic mouse and key events and checks what each edit
 * does to the layout record, the registry, the preview and the printed page. The fixture fills a
 * shared state that the editor works on, so a test edits through widgets and reads the outcome
 * from the state or the editor's layout. Layout positions are in twips but the mouse moves in
 * pixels, hence the factor twipsPerPixel in the expectations. Recording surfaces keep drawn texts
 * and frames as data that can be compared. Work inside a modal dialog is queued on a zero timer
 * before the call that opens it.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "labels/initialiseLabelFormats.h"
#include "labels/labelFonts.h"
#include "labels/labelFormat.h"
#include "labels/labelNumbers.h"
#include "labels/labelTexts.h"
#include "labels/qcPrinter.h"
#include "labels/recordingSurface.h"
#include "store/registry.h"
#include "tests/ui/labelWindowFixture.h"
#include "ui/frmLabel.h"
#include "ui/frmPrintForm.h"
#include "ui/labelEditorPlacement.h"
#include "ui/labelMessages.h"
#include "ui/labelPageView.h"

namespace mailora::testing {
namespace {

using labels::recordField::layoutValue;
using ui::frmPrintForm;

// Reads the stored copy of a value, as opposed to the working record in state.formats. The two
// differ between an edit and its save, and several tests check just that gap.
QString readValue(const QString& name) {
    return regReadValue(RegRoot::currentUser, labels::labelRegistryKey, name).toText();
}

// Splits the record anew on each call, so pass the current record and not one read before an edit.
// The field must lie within the record and hold a number, because the parsed result is
// dereferenced at once.
float recordValue(const QString& record, int field) {
    return *labels::strictNumber(labels::splitLabelFormat(record).at(field));
}

// Drags a widget by a distance in pixels with the left button, as a hand on the mouse does: the
// widget follows, so the release lands on the press point of the moved widget.
void drag(QWidget* widget, QPoint by) {
    // Moves in two steps whose positions are local to a widget that has already followed the first
    // one. For a distance of 40 the widget goes 20, and the second local offset of 20 adds the
    // rest. Writing the second half as by - by / 2 keeps odd distances exact: with 15, whichever
    // way the half rounds, the two steps still add up to 15.
    const QPoint start(3, 3);
    QTest::mousePress(widget, Qt::LeftButton, {}, start);
    QTest::mouseMove(widget, start + by / 2);
    QTest::mouseMove(widget, start + (by - by / 2));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, start);
}

// Replaces a line edit's text with typed keys and leaves it with Return.
void typeAndLeave(QLineEdit* edit, const QString& text) {
    // Select-all and Delete clear the old text first, so the typed text replaces it instead of
    // being inserted. The characters are sent as text without a key code, which lets digits and
    // the decimal point through alike. Return commits the edit but leaves the focus in the box;
    // the undo test depends on that.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, c, {});
    QTest::keyClick(edit, Qt::Key_Return);
}

// Adds to the label window fixture a state ready for the editor: initial formats, slot 0 active,
// plain paper and a single filled label. Tests that need another format or more labels change the
// state before they call openEditor.
class FrmPrintFormTest : public LabelWindowTest {
  protected:
    FrmPrintFormTest() {
        // The formats are set up before a slot is selected, so that the selection finds the
        // initial record. The coordinates expected below, such as 495 and 525 for the address box,
        // are those of this initial slot 0.
        labels::initialiseLabelFormats(state);
        labels::selectActiveSlot(state, 0);
        state.Paper = labels::plainPaper;
        // The order of the six texts is also the order of the editor's boxes: 0 is the address, 2
        // the name, 3 the title, 4 the postcode.
        state.labelCells[0] = {QStringLiteral("서울특별시 중구 세종대로 110"),
                               QStringLiteral("시청 3층"),
                               QStringLiteral("홍길동"),
                               QStringLiteral("부장"),
                               QStringLiteral("04524"),
                               QStringLiteral("메모")};
    }

    // Waits until the window is exposed, so that the boxes have their places before a test sends
    // mouse events to them. The check is an EXPECT because a fatal gtest assertion can't be used
    // in a function that returns a value.
    std::unique_ptr<frmPrintForm> openEditor() {
        auto editor = std::make_unique<frmPrintForm>(state, destination, prompter);
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        return editor;
    }
};

// Covers the two stages of an edit: the drag changes the working record at once, while the
// registry stays untouched until cmdClose is clicked.
TEST_F(FrmPrintFormTest, DraggingTheAddressBoxMovesItsFieldAndStoringKeepsIt) {
    auto editor = openEditor();
    const int twips = editor->page()->twipsPerPixel();
    const float before = recordValue(state.formats.record(0), layoutValue(0, 1));

    drag(editor->page()->fieldBox(0), QPoint(40, 0));

    const QString record = state.formats.record(0);
    // Only the horizontal value may change: 40 pixels at, say, 15 twips each would add 600 twips.
    // The vertical value must still be the initial 525, since the drag had no vertical part.
    EXPECT_FLOAT_EQ(recordValue(record, layoutValue(0, 1)), before + 40 * twips);
    EXPECT_FLOAT_EQ(recordValue(record, layoutValue(0, 2)), 525);
    EXPECT_TRUE(readValue(QStringLiteral("0")).isEmpty());

    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);

    EXPECT_FALSE(editor->isVisible());
    // cmdClose writes the record under the slot's number, and with it the paper type as a number
    // and the paper's name as text. The stored record must equal the working one character for
    // character.
    EXPECT_EQ(readValue(QStringLiteral("0")), record);
    const RegValue paperType =
        regReadValue(RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("PaperType"));
    EXPECT_EQ(paperType.kind, RegValue::Kind::number);
    EXPECT_EQ(paperType.number, 0);
    EXPECT_EQ(readValue(QStringLiteral("Paper")), labels::plainPaper);
}

// Pulls the resize handle much further up and left than the box is large. The size must stop at 60
// by 60 twips instead of turning negative, and the top left corner must not be dragged along.
TEST_F(FrmPrintFormTest, AResizePastTheTopLeftCornerLeavesASixtyTwipSquare) {
    auto editor = openEditor();
    // Taken as a copy, because the drag changes the rectangle held by the layout and a reference
    // would compare the new value with itself.
    const QRectF before = editor->layout().field(2).rect;
    QWidget* handle = editor->page()->fieldHandle(2);

    drag(handle, QPoint(-400, -300));

    const labels::FieldBox& box = editor->layout().field(2);
    EXPECT_EQ(box.rect.topLeft(), before.topLeft());
    EXPECT_EQ(box.rect.size(), QSizeF(60, 60));
    // At the smallest size the handle lies on the box's own corner. The next check asks the same
    // of the widgets, so layout and screen can't drift apart.
    EXPECT_EQ(box.handle, box.rect.topLeft());
    EXPECT_EQ(handle->pos(), editor->page()->fieldBox(2)->pos());
    const QString record = state.formats.record(0);
    EXPECT_FLOAT_EQ(recordValue(record, layoutValue(2, 3)), 60);
    EXPECT_FLOAT_EQ(recordValue(record, layoutValue(2, 4)), 60);
}

// The label's corner is set by the margins, so its handle changes the size alone. Dragging by
// (-10, 6) takes 10 pixels' worth of twips off the width and adds 6 to the height, and the
// record's width must follow the layout.
TEST_F(FrmPrintFormTest, ResizingTheLabelKeepsItAtTheMargins) {
    auto editor = openEditor();
    const int twips = editor->page()->twipsPerPixel();
    const QRectF before = editor->layout().sticker().rect;

    drag(editor->page()->stickerHandle(), QPoint(-10, 6));

    const QRectF after = editor->layout().sticker().rect;
    EXPECT_EQ(after.topLeft(), before.topLeft());
    EXPECT_DOUBLE_EQ(after.width(), before.width() - 10 * twips);
    EXPECT_DOUBLE_EQ(after.height(), before.height() + 6 * twips);
    EXPECT_FLOAT_EQ(recordValue(state.formats.record(0), labels::recordField::labelWidth),
                    before.width() - 10 * twips);
}

TEST_F(FrmPrintFormTest, ATopMarginOfTenInsteadOfFiveMovesTheLabelAndEveryBoxDown) {
    auto editor = openEditor();
    auto* top = editor->findChild<QLineEdit*>(QStringLiteral("txtTopMargin"));
    ASSERT_EQ(top->text(), QStringLiteral("5"));
    const QRectF sticker = editor->layout().sticker().rect;
    // All the boxes are remembered before the edit, because the margin shifts the whole page and
    // each box is compared with its own old place.
    std::array<QRectF, labels::labelFieldCount> boxes;
    for (int k = 0; k < labels::labelFieldCount; ++k) boxes[k] = editor->layout().field(k).rect;

    typeAndLeave(top, QStringLiteral("10"));

    // One unit of margin is 56.7 twips, so going from 5 to 10 moves things by 5 * 56.7 = 283.5.
    // The boxes must move by the same amount as the label, or the texts would slip out of it;
    // their left edges stay.
    EXPECT_DOUBLE_EQ(editor->layout().sticker().rect.top(), sticker.top() + 283.5);
    for (int k = 0; k < labels::labelFieldCount; ++k) {
        EXPECT_DOUBLE_EQ(editor->layout().field(k).rect.top(), boxes[k].top() + 283.5) << k;
        EXPECT_DOUBLE_EQ(editor->layout().field(k).rect.left(), boxes[k].left()) << k;
    }
    // Value 1 of the record holds the top margin as text. The state carries it a second time as a
    // number, and both have to change together.
    EXPECT_EQ(labels::splitLabelFormat(state.formats.record(0)).at(1), QStringLiteral("10"));
    EXPECT_FLOAT_EQ(state.TopMargin, 10);
}

TEST_F(FrmPrintFormTest, ThePopupOfThePostcodeBoxOffersTheFontButNoAlignment) {
    auto editor = openEditor();
    // Each pair is a field and whether it can be aligned. The postcode comes first, so the two
    // cases after it also show that the alignment menu is enabled again once it has been disabled.
    const std::pair<int, bool> cases[] = {{4, false}, {0, true}, {5, true}};
    for (const auto& [field, alignable] : cases) {
        QTest::mousePress(editor->page()->fieldBox(field), Qt::RightButton, {}, QPoint(3, 3));
        QMenu* menu = editor->popupMenu();
        EXPECT_TRUE(menu->isVisible()) << field;
        auto* font = menu->findChild<QAction*>(QStringLiteral("mnuFont"));
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->isEnabled());
        auto* align = editor->findChild<QMenu*>(QStringLiteral("mnuAlign"));
        ASSERT_NE(align, nullptr);
        EXPECT_EQ(align->menuAction()->isEnabled(), alignable) << field;
        // Closed before the next round, because an open popup would take the next mouse press away
        // from the box.
        menu->close();
    }
}

TEST_F(FrmPrintFormTest, AlignmentFromThePopupReachesTheRecord) {
    auto editor = openEditor();
    // The right press does more than open the menu: it picks the field that the menu's actions
    // apply to. Without it the centring below would have no reason to land on field 5.
    QTest::mousePress(editor->page()->fieldBox(5), Qt::RightButton, {}, QPoint(3, 3));
    editor->findChild<QAction*>(QStringLiteral("mnuCenter"))->trigger();
    editor->popupMenu()->close();
    // Centre is written as 2 in the fifth value of the field's group.
    EXPECT_EQ(labels::splitLabelFormat(state.formats.record(0)).at(layoutValue(5, 5)),
              QStringLiteral("2"));
}

TEST_F(FrmPrintFormTest, APostcodeSpacingOf150ShowsAs15) {
    auto editor = openEditor();
    auto* spacing = editor->findChild<QLineEdit*>(QStringLiteral("txtZipcodeSpace"));

    // The box is rewritten from the number it was read as, so the trailing zero goes. 1.5 has an
    // exact float form, so rounding plays no part in the comparison.
    typeAndLeave(spacing, QStringLiteral("1.50"));

    EXPECT_EQ(spacing->text(), QStringLiteral("1.5"));
    EXPECT_FLOAT_EQ(state.ZipcodeSpace, 1.5f);
}

TEST_F(FrmPrintFormTest, A3x8PreviewOutlinesAll24LabelsAndFillsOnlyThoseWithAnAddress) {
    // Empties the fixture's own label too, so that slot 4 is the only one with an address and the
    // honorific can be counted.
    for (auto& cell : state.labelCells) cell = {};
    state.labelCells[4][labels::LabelField::Addr1] = QStringLiteral("부산광역시 해운대구 우동");
    state.labelCells[4][labels::LabelField::Name] = QStringLiteral("김철수");
    state.Hoching = QStringLiteral(" 귀하");
    auto editor = openEditor();
    // Changing the index from code emits the same signal as a choice by hand, so this switches the
    // editor to the other format. The assertion that follows guards the count of 24, which holds
    // for this format alone.
    editor->findChild<QComboBox*>(QStringLiteral("cmbPaper"))->setCurrentIndex(3);
    ASSERT_EQ(state.ActiveLabelFormat, 3);
    labels::RecordingSurface surface(labels::editorPageWidth, labels::editorPageHeight);

    editor->drawPreview(surface);

    const QRectF sticker = editor->layout().sticker().rect;
    ASSERT_EQ(surface.rectangles().size(), 24u);
    const auto& first = surface.rectangles().front();
    EXPECT_NEAR(first.x0, sticker.left(), 1e-6);
    EXPECT_NEAR(first.y0, sticker.top(), 1e-6);
    EXPECT_NEAR(first.x1 - first.x0, sticker.width(), 1e-6);
    // as on paper: only the label with an address has text, and no lone honorific anywhere
    int honorifics = 0;
    // Adds 1 for each text that contains the honorific. With one named label the sum must be 1; a
    // sum of 24 would mean that it was also drawn on the empty labels.
    for (const auto& text : surface.texts()) honorifics += text.text.contains(u"귀하");
    EXPECT_EQ(honorifics, 1);
    // The bottom row is drawn although it is not limited by any page.
    EXPECT_DOUBLE_EQ(surface.rectangles().back().y0, sticker.top() + 7 * sticker.height());
}

// Runs the preview and the print engine over the same state on two surfaces of equal size, so that
// differences in what is drawn come from the drawing code and not from the input.
TEST_F(FrmPrintFormTest, ThePreviewDrawsEveryLabelTheFirstTooAsThePrintDoes) {
    state.labelCells[0][labels::LabelField::Zipcode] = QStringLiteral("402835");
    // A second, identical label makes sure that the first one isn't drawn merely because it is
    // alone. The place of a text, not its content, tells the two apart.
    state.labelCells[1] = state.labelCells[0];
    state.Hoching = QStringLiteral(" 귀하");
    auto editor = openEditor();
    labels::RecordingSurface onScreen(labels::editorPageWidth, labels::editorPageHeight);
    editor->drawPreview(onScreen);
    labels::RecordingSurface onPaper(labels::editorPageWidth, labels::editorPageHeight);
    labels::qcPrinter engine(state, onPaper);
    engine.ExcutePrint();

    // the first label's texts, as drawn on screen and as printed: the same texts at the same places
    auto firstLabel = [&](const labels::RecordingSurface& s) {
        // Keeps the texts that start inside the first label and turns each into text@x,y/size, so
        // a single list comparison covers content, order, place and font size. Empty texts are
        // dropped, as they leave no mark.
        const QRectF sticker = editor->layout().sticker().rect;
        QStringList texts;
        for (const auto& t : s.texts()) {
            if (!sticker.contains(QPointF(t.x, t.y)) || t.text.isEmpty()) continue;
            texts << QStringLiteral("%1@%2,%3/%4").arg(t.text).arg(t.x).arg(t.y).arg(t.fontSize);
        }
        return texts;
    };
    const QStringList screen = firstLabel(onScreen);
    EXPECT_EQ(screen, firstLabel(onPaper));
    // The @ directly after the text pins its end: the honorific must close the title's text, and a
    // dash must end the text it is drawn in. A longer text that merely contains them would not
    // match.
    EXPECT_TRUE(screen.join(QLatin1Char(' ')).contains(QStringLiteral("부장 귀하@")))
        << screen.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(screen.join(QLatin1Char(' ')).contains(QStringLiteral("-@")))
        << "the postcode's dash: " << screen.join(QLatin1Char(' ')).toStdString();
    // the live boxes are frames over the print: they show no text of their own
    for (int k = 0; k < labels::labelFieldCount; ++k)
        EXPECT_TRUE(editor->page()->fieldBox(k)->text().isEmpty()) << k;
}

TEST_F(FrmPrintFormTest, TestPrintPrintsTheLoadedPageWithTheEditedLayout) {
    state.PageCount = QStringLiteral("1 / 4");
    auto editor = openEditor();
    const int twips = editor->page()->twipsPerPixel();
    // The name box is moved before printing and nothing is saved, so the printed position shows
    // that the print takes the working layout.
    drag(editor->page()->fieldBox(2), QPoint(0, 10));

    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("cmdPreview")),
                      Qt::LeftButton);

    ASSERT_EQ(destination.surface->jobsEnded(), 1);
    EXPECT_EQ(header(0), QStringLiteral("1 / 4"));
    const auto names = printed(0, QStringLiteral("홍"));
    ASSERT_EQ(names.size(), 1u);
    // The name box starts 1380 twips below the label's top, which itself lies at 5 * 56.7 = 283.5,
    // giving 1663.5 plus the drag. The check is a lower bound because a text may sit lower than
    // the top edge of its box.
    EXPECT_GE(names.front().y, 5 * 56.7 + 1380 + 10 * twips);
}

// Goes through the label window instead of opening the editor directly, to show that an edit
// outlives the editor within the run even when the user chooses not to store it.
TEST_F(FrmPrintFormTest, ClosingWithTheCloseBoxStoresNothingButTheNextPrintUsesTheEdit) {
    fillRows(3);
    prompter.answers = {MessageAnswer::discard};
    ui::frmLabel dialog(host, prompter, state, destination);
    int twips = 0;
    float movedX = 0;
    // Queued before the click, since the click returns only when the modal editor has closed; the
    // timer fires inside the editor's own event loop. The values needed later are copied out
    // because the editor is out of reach afterwards.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<frmPrintForm*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        twips = editor->page()->twipsPerPixel();
        drag(editor->page()->fieldBox(0), QPoint(20, 0));
        movedX = recordValue(state.formats.record(0), layoutValue(0, 1));
        editor->close();
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdPreview")), Qt::LeftButton);
    // A failed assertion inside the timer's function leaves only that function. This one stops the
    // test itself if the editor was never reached.
    ASSERT_GT(twips, 0);
    ASSERT_EQ(prompter.shown().size(), 1u);
    EXPECT_EQ(prompter.shown()[0].buttons, MessageButtons::saveDiscardCancel);
    EXPECT_FLOAT_EQ(movedX, 495 + 20 * twips);
    EXPECT_EQ(
        regReadValue(RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("0")).kind,
        RegValue::Kind::none);

    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);

    const auto addresses = printed(0, QStringLiteral("주소2"));
    ASSERT_EQ(addresses.size(), 1u);
    // Left-aligned text starts at the box's edge: a left margin of 1 * 56.7 twips plus the moved
    // position. An unmoved layout would print it at 56.7 + 495.
    EXPECT_DOUBLE_EQ(addresses.front().x, 1 * 56.7 + movedX);
}

// The size box of Qt's font dialog: the line edit that takes whole numbers.
QLineEdit* fontSizeEdit(QFontDialog& dialog) {
    // Tells the size box from the dialog's other line edits by its whole-number validator. Returns
    // null when there is none, so callers check before they type.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (qobject_cast<const QIntValidator*>(edit->validator())) return edit;
    return nullptr;
}

// Opens the font dialog on field k from the popup menu and runs the action on it.
void chooseFont(frmPrintForm& editor, int k, const std::function<void(QFontDialog&)>& action) {
    // The press fixes the field, and the menu can then be closed, as the action still applies to
    // that field. The timer must be set before the trigger, which blocks while the font dialog is
    // open.
    QTest::mousePress(editor.page()->fieldBox(k), Qt::RightButton, {}, QPoint(3, 3));
    editor.popupMenu()->close();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        action(*dialog);
        // Closes the dialog if the action left it open, for example after a failed assertion;
        // otherwise the trigger below would not return.
        if (dialog->isVisible()) dialog->reject();
    });
    editor.findChild<QAction*>(QStringLiteral("mnuFont"))->trigger();
    EXPECT_TRUE(shown);
}

// The size, boldness and face of field k in the record, as "20 True 굴림체".
std::string fieldFont(const QString& record, int k) {
    // The face goes last because it may contain spaces itself. Everything from the third word on
    // is then the face, as in 9.75 False 맑은 고딕.
    const QStringList fields = labels::splitLabelFormat(record);
    return QStringList{fields.at(layoutValue(k, 6)), fields.at(layoutValue(k, 7)),
                       fields.at(layoutValue(k, 8))}
        .join(QLatin1Char(' '))
        .toStdString();
}

// The dialog can show neither fractional sizes nor a face that isn't installed, so what it
// displays may differ from the record. Only what the user changed may be written back: 14.25 is
// shown as 14 and becomes 20 when typed, while 9.75, shown as 10, stays 9.75 after a plain OK.
TEST_F(FrmPrintFormTest, TheFontDialogStartsFromTheFieldsFontAndASizeAloneKeepsTheFace) {
    struct Case {
        int slot;
        int field;
        QString size;   // typed into the dialog; empty: OK without a change
        int shownSize;  // the dialog takes whole sizes
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {2, 2, QStringLiteral("20"), 14, "14.25 True 굴림체", "20 True 굴림체"},
        {0, 4, QStringLiteral("20"), 14, "14.25 False Arial", "20 False Arial"},
        {0, 0, QString(), 10, "9.75 False 맑은 고딕", "9.75 False 맑은 고딕"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // The editor opens on the active slot, so the slot is selected first and each case gets a
        // new editor. The two cases on slot 0 use different fields and don't disturb each other.
        labels::selectActiveSlot(state, c.slot);
        auto editor = openEditor();
        ASSERT_EQ(fieldFont(state.formats.record(c.slot), c.field), c.before);
        const QString face = QString::fromUtf8(c.before).section(QLatin1Char(' '), 2);
        // The family that the dialog should start from. It may be a substitute for the recorded
        // face, which is why the record and the layout are checked against the face itself at the
        // end.
        const std::string drawnWith = labels::installedFamilyOf(face).toStdString();
        QFont started;
        chooseFont(*editor, c.field, [&](QFontDialog& dialog) {
            started = dialog.currentFont();
            if (!c.size.isEmpty()) {
                QLineEdit* size = fontSizeEdit(dialog);
                ASSERT_NE(size, nullptr);
                size->setText(c.size);
            }
            dialog.accept();
        });
        EXPECT_EQ(started.family().toStdString(), drawnWith);
        EXPECT_EQ(started.pointSize(), c.shownSize);
        EXPECT_EQ(started.bold(), QString::fromUtf8(c.before).contains(QStringLiteral("True")));
        EXPECT_EQ(fieldFont(state.formats.record(c.slot), c.field), c.after);
        EXPECT_EQ(editor->layout().field(c.field).fontName.toStdString(), face.toStdString());
    }
}

TEST_F(FrmPrintFormTest, ALargerAddressFontKeepsTheAddressOfEveryLabelInPreviewAndPrint) {
    labels::selectActiveSlot(state, 1);  // 2×7: the address box is 450 twips high
    // Fills all 14 labels and numbers the addresses, so that a missing one can be named and not
    // just counted.
    for (int slot = 0; slot < 14; ++slot) {
        state.labelCells[slot] = state.labelCells[0];
        state.labelCells[slot][labels::LabelField::Addr1] =
            QStringLiteral("서울특별시 중구 세종대로 %1").arg(slot + 1);
    }
    auto editor = openEditor();
    // the recording surface's lines are lower than a real face's: 16 points here fill the box
    // as 14 points of the real face do
    chooseFont(*editor, 0, [&](QFontDialog& dialog) {
        QLineEdit* size = fontSizeEdit(dialog);
        ASSERT_NE(size, nullptr);
        size->setText(QStringLiteral("16"));
        dialog.accept();
    });
    ASSERT_EQ(fieldFont(state.formats.record(1), 0), "16 False 맑은 고딕");

    auto addressesOf = [](const labels::RecordingSurface& s) {
        QStringList found;
        for (const auto& t : s.texts())
            if (t.text.startsWith(QStringLiteral("서울특별시"))) found << t.text;
        return found;
    };
    labels::RecordingSurface preview(labels::editorPageWidth, labels::editorPageHeight);
    editor->drawPreview(preview);
    EXPECT_EQ(addressesOf(preview).size(), 14) << addressesOf(preview).join(u'|').toStdString();

    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("cmdPreview")),
                      Qt::LeftButton);
    ASSERT_EQ(destination.surface->jobsEnded(), 1);
    const QStringList printed = addressesOf(*destination.surface);
    EXPECT_EQ(printed.size(), 14) << printed.join(u'|').toStdString();
    // Compares whole texts, so the address ending in 1 isn't satisfied by those ending in 10 to
    // 14, and an address split over two texts would fail.
    for (int slot = 0; slot < 14; ++slot)
        EXPECT_TRUE(printed.contains(QStringLiteral("서울특별시 중구 세종대로 %1").arg(slot + 1)));
    EXPECT_TRUE(state.cutSlots.empty()) << state.cutSlots.size() << " labels cut";
}

TEST_F(FrmPrintFormTest, ThePopupSaysMatchingNotTheMisspelling) {
    auto editor = openEditor();
    auto* align = editor->findChild<QMenu*>(QStringLiteral("mnuAlign"));
    ASSERT_NE(align, nullptr);
    EXPECT_EQ(align->title(), QStringLiteral("맞춤"));
    const QString footer = editor->findChild<QLabel*>(QStringLiteral("footer"))->text();
    EXPECT_TRUE(footer.contains(QStringLiteral("맞춤")));
    EXPECT_FALSE(footer.contains(QStringLiteral("맟춤")));
}

// Every kind of edit, each undone by Ctrl+Z or the button, back to the record the editor opened.
TEST_F(FrmPrintFormTest, EveryEditIsUndoneStepByStepBackToTheOpenedRecord) {
    // the page options as the print dialog hands them over with the format
    state.Hoching = QStringLiteral(" 귀하");
    // Set before the editor opens, so these values belong to the starting point that the undo
    // steps must lead back to.
    state.ZipcodeSpace = 0.5f;
    auto editor = openEditor();
    editor->activateWindow();
    // Without an active window there is no focus widget, and the focus checks and key presses
    // below depend on one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    EXPECT_EQ(QApplication::focusWidget(), editor->page());  // Ctrl+Z reaches the editor
    auto* undo = editor->findChild<QPushButton*>(QStringLiteral("cmdUndo"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    const QString opened = state.formats.record(0);
    const QString honorific = state.Hoching;

    // Entry 0 is the opened record and each edit appends the record it leaves: 1 the drag, 2 the
    // resize, 3 the margin, 4 the alignment. The plain click on box 3 adds no entry, as it moves
    // the focus without editing.
    std::vector<QString> records{opened};
    auto done = [&] { records.push_back(state.formats.record(0)); };
    drag(editor->page()->fieldBox(0), QPoint(40, 0));
    done();
    drag(editor->page()->fieldHandle(2), QPoint(-10, -3));
    done();
    typeAndLeave(editor->findChild<QLineEdit*>(QStringLiteral("txtTopMargin")),
                 QStringLiteral("10"));
    done();
    // Ctrl+Z in a text box undoes its typing; a press on a box gives the page the keys
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtTopMargin"));
    QTest::mouseClick(editor->page()->fieldBox(3), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(QApplication::focusWidget(), editor->page());
    QTest::mousePress(editor->page()->fieldBox(5), Qt::RightButton, {}, QPoint(3, 3));
    editor->findChild<QAction*>(QStringLiteral("mnuCenter"))->trigger();
    editor->popupMenu()->close();
    done();
    editor->findChild<QCheckBox*>(QStringLiteral("chkZipcodeDash"))->click();
    ASSERT_EQ(state.ZipcodeDash, 0);
    const size_t beforeDash = records.size();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(editor->changed());

    // the dash first (its record changes only with the next save), then the rest in reverse
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state.ZipcodeDash, 1);
    EXPECT_TRUE(editor->findChild<QCheckBox*>(QStringLiteral("chkZipcodeDash"))->isChecked());
    // Runs from 4 down to 1, checking the record before each undo. Even steps use the button and
    // odd steps the keys, so both ways must work on one shared list. The keys go to whichever
    // widget has the focus after the button click.
    for (size_t i = beforeDash - 1; i > 0; --i) {
        EXPECT_EQ(state.formats.record(0), records[i]) << i;
        if (i % 2) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        } else {
            QTest::mouseClick(undo, Qt::LeftButton);
        }
    }
    // Compared as parsed formats, not as text, so a number that is written differently but has the
    // same value doesn't count as a change.
    EXPECT_EQ(labels::LabelFormat::parse(state.formats.record(0)),
              labels::LabelFormat::parse(opened));
    EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("txtTopMargin"))->text(),
              QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(editor->layout().sticker().rect.top(), 5 * 56.7);
    EXPECT_EQ(state.Hoching, honorific);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(editor->changed());
    // nothing left to undo: nothing changes, and closing asks nothing
    QTest::keyClick(editor.get(), Qt::Key_Z, Qt::ControlModifier);
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(prompter.shown().empty());
}

TEST_F(FrmPrintFormTest, AnUndoOfAnotherFormatsEditShowsThatFormatAgain) {
    state.Hoching = QStringLiteral(" 귀하");
    state.ZipcodeSpace = 0.5f;
    auto editor = openEditor();
    auto* paper = editor->findChild<QComboBox*>(QStringLiteral("cmbPaper"));
    const QString opened = state.formats.record(0);
    drag(editor->page()->fieldBox(1), QPoint(0, 12));
    const QString moved = state.formats.record(0);
    // Makes sure that the drag changed something; otherwise the undo could seem to work with
    // nothing to take back.
    ASSERT_NE(moved, opened);
    paper->setCurrentIndex(3);
    ASSERT_EQ(state.ActiveLabelFormat, 3);

    // A single click must take back the drag made in format 0 and return to that format. Choosing
    // another paper is therefore not an undo step of its own.
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("cmdUndo")), Qt::LeftButton);

    EXPECT_EQ(state.ActiveLabelFormat, 0);
    EXPECT_EQ(paper->currentIndex(), 0);
    EXPECT_EQ(labels::LabelFormat::parse(state.formats.record(0)),
              labels::LabelFormat::parse(opened));
    // Box 1 starts 1095 twips below the label's top, so it is back at 283.5 + 1095 = 1378.5.
    EXPECT_EQ(editor->layout().field(1).rect.top(), 5 * 56.7 + 1095);
}

// Runs one edit against each of the three answers. Cancel keeps the window open, discard closes it
// without storing, save stores and closes.
TEST_F(FrmPrintFormTest, ClosingAfterEditsAsksToSaveDiscardOrGoOn) {
    struct Case {
        MessageAnswer answer;
        bool stillOpen;
        bool stored;
    };
    const Case cases[] = {
        {MessageAnswer::cancel, true, false},
        {MessageAnswer::discard, false, false},
        {MessageAnswer::save, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Each answer gets its own configuration folder, prompter and initial formats, so that a
        // value stored or edited in one round can't decide the result of the next.
        ConfigFolderScope fresh;
        RecordingPrompter asked;
        asked.answers = {c.answer};
        labels::initialiseLabelFormats(state);
        frmPrintForm editor(state, destination, asked);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        drag(editor.page()->fieldBox(3), QPoint(15, 0));
        const QString edited = state.formats.record(0);

        QTest::keyClick(&editor, Qt::Key_Escape);

        ASSERT_EQ(asked.shown().size(), 1u);
        EXPECT_EQ(asked.shown()[0].buttons, MessageButtons::saveDiscardCancel);
        EXPECT_EQ(asked.shown()[0].text, ui::unsavedLayoutQuestion().text);
        EXPECT_EQ(editor.isVisible(), c.stillOpen);
        EXPECT_EQ(readValue(QStringLiteral("0")), c.stored ? edited : QString());
        // the edit stays in effect for this run whatever the answer
        EXPECT_EQ(state.formats.record(0), edited);
    }
}

TEST(LabelEditorPlacement, TheFramedWindowStandsWithinA1366x768Screen) {
    const QRect screen(0, 0, 1366, 768);
    const QMargins frames[] = {{1, 20, 1, 5}, {0, 37, 0, 0}, {4, 32, 4, 4}};
    for (const QMargins& frame : frames) {
        SCOPED_TRACE(frame.top());
        // Asks for a client width of 900 and keeps 33 pixels free at the bottom. The result is the
        // area inside the frame, so the frame is added back before comparing with the screen.
        const QRect client = ui::labelEditorGeometry(screen, frame, 900, 33);
        const QRect framed = client.marginsAdded(frame);
        EXPECT_TRUE(screen.contains(framed));
        EXPECT_EQ(framed.top(), 0);  // the title bar on the screen
        EXPECT_EQ(framed.bottom(), 767 - 33);
        EXPECT_EQ(client.width(), 900);
        // QRect's right edge is left + width - 1. With the first frame the window is 902 wide and
        // stands from 232 to 1133, and the two add up to 1365.
        EXPECT_EQ(framed.left() + framed.right(), 1365);  // centred
    }
    // a screen narrower than the window: as wide as it allows
    const QRect narrow(0, 24, 800, 576);
    const QRect client = ui::labelEditorGeometry(narrow, {1, 20, 1, 5}, 900, 33);
    // The frame counts towards the limit: 800 by 543 remain for the whole window, which leaves a
    // client area of 798 by 518 inside this frame.
    EXPECT_EQ(client.marginsAdded({1, 20, 1, 5}), QRect(0, 24, 800, 576 - 33));
}

TEST_F(FrmPrintFormTest, TheWindowsControlsFitA1366x768Screen) {
    auto editor = openEditor();
    const QSize least = editor->minimumSizeHint();
    // The 10 and 40 pixels leave room for the window frame, so the contents may need at most 695
    // in height.
    EXPECT_LE(least.width() + 10, 1366);
    EXPECT_LE(least.height() + 40, 768 - 33);
    // every button of the toolbar is shown whole
    for (const char* name : {"cmdPreview", "cmdClose", "cmdUndo"}) {
        auto* button = editor->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        // A button narrower than its size hint would cut off its caption.
        EXPECT_GE(button->width(), button->sizeHint().width()) << name;
    }
}

}  // namespace
}  // namespace mailora::testing
