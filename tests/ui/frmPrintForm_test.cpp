#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "labels/initialiseLabelFormats.h"
#include "labels/labelFormat.h"
#include "labels/labelNumbers.h"
#include "labels/labelTexts.h"
#include "store/registry.h"
#include "tests/ui/labelWindowFixture.h"
#include "ui/frmLabel.h"
#include "ui/frmPrintForm.h"
#include "ui/labelPageView.h"

namespace mailora::testing {
namespace {

using labels::recordField::layoutValue;
using ui::frmPrintForm;

QString readValue(const QString& name) {
    return regReadValue(RegRoot::currentUser, labels::labelRegistryKey, name).toText();
}

float recordValue(const QString& record, int field) {
    return *labels::strictNumber(labels::splitLabelFormat(record).at(field));
}

// Drags a widget by a distance in pixels with the left button, as a hand on the mouse does: the
// widget follows, so the release lands on the press point of the moved widget.
void drag(QWidget* widget, QPoint by) {
    const QPoint start(3, 3);
    QTest::mousePress(widget, Qt::LeftButton, {}, start);
    QTest::mouseMove(widget, start + by / 2);
    QTest::mouseMove(widget, start + (by - by / 2));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, start);
}

// Replaces a line edit's text with typed keys and leaves it with Return.
void typeAndLeave(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, c, {});
    QTest::keyClick(edit, Qt::Key_Return);
}

class FrmPrintFormTest : public LabelWindowTest {
  protected:
    FrmPrintFormTest() {
        labels::initialiseLabelFormats(state);
        labels::selectActiveSlot(state, 0);
        state.Paper = labels::plainPaper;
        state.labelCells[0] = {QStringLiteral("서울특별시 중구 세종대로 110"),
                               QStringLiteral("시청 3층"),
                               QStringLiteral("홍길동"),
                               QStringLiteral("부장"),
                               QStringLiteral("04524"),
                               QStringLiteral("메모")};
    }

    std::unique_ptr<frmPrintForm> openEditor() {
        auto editor = std::make_unique<frmPrintForm>(state, destination, prompter);
        editor->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        return editor;
    }
};

TEST_F(FrmPrintFormTest, DraggingTheAddressBoxMovesItsFieldAndStoringKeepsIt) {
    auto editor = openEditor();
    const int twips = editor->page()->twipsPerPixel();
    const float before = recordValue(state.formats.record(0), layoutValue(0, 1));

    drag(editor->page()->fieldBox(0), QPoint(40, 0));

    const QString record = state.formats.record(0);
    EXPECT_FLOAT_EQ(recordValue(record, layoutValue(0, 1)), before + 40 * twips);
    EXPECT_FLOAT_EQ(recordValue(record, layoutValue(0, 2)), 525);
    EXPECT_TRUE(readValue(QStringLiteral("0")).isEmpty());

    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);

    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(readValue(QStringLiteral("0")), record);
    const RegValue paperType =
        regReadValue(RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("PaperType"));
    EXPECT_EQ(paperType.kind, RegValue::Kind::number);
    EXPECT_EQ(paperType.number, 0);
    EXPECT_EQ(readValue(QStringLiteral("Paper")), labels::plainPaper);
}

TEST_F(FrmPrintFormTest, AResizePastTheTopLeftCornerLeavesASixtyTwipSquare) {
    auto editor = openEditor();
    const QRectF before = editor->layout().field(2).rect;
    QWidget* handle = editor->page()->fieldHandle(2);

    drag(handle, QPoint(-400, -300));

    const labels::FieldBox& box = editor->layout().field(2);
    EXPECT_EQ(box.rect.topLeft(), before.topLeft());
    EXPECT_EQ(box.rect.size(), QSizeF(60, 60));
    EXPECT_EQ(box.handle, box.rect.topLeft());
    EXPECT_EQ(handle->pos(), editor->page()->fieldBox(2)->pos());
    const QString record = state.formats.record(0);
    EXPECT_FLOAT_EQ(recordValue(record, layoutValue(2, 3)), 60);
    EXPECT_FLOAT_EQ(recordValue(record, layoutValue(2, 4)), 60);
}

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
    std::array<QRectF, labels::labelFieldCount> boxes;
    for (int k = 0; k < labels::labelFieldCount; ++k) boxes[k] = editor->layout().field(k).rect;

    typeAndLeave(top, QStringLiteral("10"));

    EXPECT_DOUBLE_EQ(editor->layout().sticker().rect.top(), sticker.top() + 283.5);
    for (int k = 0; k < labels::labelFieldCount; ++k) {
        EXPECT_DOUBLE_EQ(editor->layout().field(k).rect.top(), boxes[k].top() + 283.5) << k;
        EXPECT_DOUBLE_EQ(editor->layout().field(k).rect.left(), boxes[k].left()) << k;
    }
    EXPECT_EQ(labels::splitLabelFormat(state.formats.record(0)).at(1), QStringLiteral("10"));
    EXPECT_FLOAT_EQ(state.TopMargin, 10);
}

TEST_F(FrmPrintFormTest, ThePopupOfThePostcodeBoxOffersTheFontButNoAlignment) {
    auto editor = openEditor();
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
        menu->close();
    }
}

TEST_F(FrmPrintFormTest, AlignmentFromThePopupReachesTheRecord) {
    auto editor = openEditor();
    QTest::mousePress(editor->page()->fieldBox(5), Qt::RightButton, {}, QPoint(3, 3));
    editor->findChild<QAction*>(QStringLiteral("mnuCenter"))->trigger();
    editor->popupMenu()->close();
    EXPECT_EQ(labels::splitLabelFormat(state.formats.record(0)).at(layoutValue(5, 5)),
              QStringLiteral("2"));
}

TEST_F(FrmPrintFormTest, APostcodeSpacingOf150ShowsAs15) {
    auto editor = openEditor();
    auto* spacing = editor->findChild<QLineEdit*>(QStringLiteral("txtZipcodeSpace"));

    typeAndLeave(spacing, QStringLiteral("1.50"));

    EXPECT_EQ(spacing->text(), QStringLiteral("1.5"));
    EXPECT_FLOAT_EQ(state.ZipcodeSpace, 1.5f);
}

TEST_F(FrmPrintFormTest, A3x8PreviewDrawsTheOther23LabelsEvenWithoutAddresses) {
    for (auto& cell : state.labelCells) cell = {};
    state.Hoching = QStringLiteral(" 귀하");
    auto editor = openEditor();
    editor->findChild<QComboBox*>(QStringLiteral("cmbPaper"))->setCurrentIndex(3);
    ASSERT_EQ(state.ActiveLabelFormat, 3);
    labels::RecordingSurface surface(labels::editorPageWidth, labels::editorPageHeight);

    editor->drawPreview(surface);

    const QRectF sticker = editor->layout().sticker().rect;
    ASSERT_EQ(surface.rectangles().size(), 23u);
    for (const auto& r : surface.rectangles()) {
        EXPECT_FALSE(QRectF(QPointF(r.x0, r.y0), QPointF(r.x1, r.y1)) == sticker);
        EXPECT_DOUBLE_EQ(r.x1 - r.x0, sticker.width());
    }
    int honorifics = 0;
    for (const auto& text : surface.texts()) {
        honorifics += text.text == QStringLiteral("귀하");
    }
    EXPECT_EQ(honorifics, 23);
    // The bottom row is drawn although it is not limited by any page.
    EXPECT_DOUBLE_EQ(surface.rectangles().back().y0, sticker.top() + 7 * sticker.height());
}

TEST_F(FrmPrintFormTest, TestPrintPrintsTheLoadedPageWithTheEditedLayout) {
    state.PageCount = QStringLiteral("1 / 4");
    auto editor = openEditor();
    const int twips = editor->page()->twipsPerPixel();
    drag(editor->page()->fieldBox(2), QPoint(0, 10));

    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("cmdPreview")),
                      Qt::LeftButton);

    ASSERT_EQ(destination.surface->jobsEnded(), 1);
    EXPECT_EQ(header(0), QStringLiteral("1 / 4"));
    const auto names = printed(0, QStringLiteral("홍"));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_GE(names.front().y, 5 * 56.7 + 1380 + 10 * twips);
}

TEST_F(FrmPrintFormTest, ClosingWithTheCloseBoxStoresNothingButTheNextPrintUsesTheEdit) {
    fillRows(3);
    ui::frmLabel dialog(host, prompter, state, destination);
    int twips = 0;
    float movedX = 0;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<frmPrintForm*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        twips = editor->page()->twipsPerPixel();
        drag(editor->page()->fieldBox(0), QPoint(20, 0));
        movedX = recordValue(state.formats.record(0), layoutValue(0, 1));
        editor->close();
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdPreview")), Qt::LeftButton);
    ASSERT_GT(twips, 0);
    EXPECT_FLOAT_EQ(movedX, 495 + 20 * twips);
    EXPECT_EQ(
        regReadValue(RegRoot::currentUser, labels::labelRegistryKey, QStringLiteral("0")).kind,
        RegValue::Kind::none);

    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdPrint")), Qt::LeftButton);

    const auto addresses = printed(0, QStringLiteral("주소2"));
    ASSERT_EQ(addresses.size(), 1u);
    EXPECT_DOUBLE_EQ(addresses.front().x, 1 * 56.7 + movedX);
}

}  // namespace
}  // namespace mailora::testing
