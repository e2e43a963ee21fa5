/*
 * Drives the dialog that asks which column holds what, feeding it detections built straight from
 * headings, with no sheet behind them. Most tests start from a list with two address headings,
 * which leaves the detection without a layout. The helpers choose and read columns through the
 * combo boxes' item data, and clickOk presses the real button. A layout is expected only after OK
 * has accepted the choices; a refused OK leaves the dialog open with the problem named, and a
 * corrected choice can then be confirmed in the same dialog.
 */
#include "ui/frmColumns.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

namespace mailora::testing {
namespace {

using ui::frmColumns;

// 성명 우편번호 주소 배송지 비고: two plain address headings, so nothing is guessed.
LayoutDetection twoAddresses() {
    // Both C and D read as an address, so the detection comes back without a layout and the dialog
    // has something to ask.
    return layoutFromHeadings(
        u"명단",
        {{'A', u"성명"}, {'B', u"우편번호"}, {'C', u"주소"}, {'D', u"배송지"}, {'E', u"비고"}}, 5);
}

// Reads the column code stored with the item, not its index: index 0 is the entry for no column,
// so indexes run one ahead of the letters.
ColumnCode chosen(const frmColumns& dialog, LayoutRole role) {
    return dialog.combo(role)->currentData().toInt();
}

// The column must be among those offered: findData gives -1 for an unknown code, and setting that
// index leaves the box with nothing chosen.
void choose(frmColumns& dialog, LayoutRole role, ColumnCode column) {
    QComboBox* box = dialog.combo(role);
    box->setCurrentIndex(box->findData(column));
}

void clickOk(frmColumns& dialog) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
}

TEST(frmColumns, OffersEveryColumnWithItsHeadingPrefilledWithWhatWasFound) {
    const LayoutDetection detection = twoAddresses();
    ASSERT_FALSE(detection.layout);
    frmColumns dialog(detection);
    dialog.show();
    EXPECT_EQ(chosen(dialog, LayoutRole::name), 'A');
    EXPECT_EQ(chosen(dialog, LayoutRole::postcode), 'B');
    EXPECT_EQ(chosen(dialog, LayoutRole::memo), 'E');
    EXPECT_EQ(chosen(dialog, LayoutRole::address), noColumn);
    EXPECT_EQ(chosen(dialog, LayoutRole::status), noColumn);
    QComboBox* address = dialog.combo(LayoutRole::address);
    // None, A to E, and the next free column.
    ASSERT_EQ(address->count(), 7);
    // Index 0 is no column, so A is 1, C is 3 and the free column F is 6. F has no heading, so its
    // text is the letter alone.
    EXPECT_EQ(address->itemText(3), QStringLiteral("C  주소"));
    EXPECT_EQ(address->itemText(6), QStringLiteral("F"));
}

// The dialog says why it opened.
TEST(frmColumns, SaysWhyItOpened) {
    frmColumns dialog(twoAddresses());
    dialog.show();
    auto* reason = dialog.findChild<QLabel*>(QStringLiteral("lblReason"));
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(reason->text(), QStringLiteral("주소 제목이 둘입니다: C, D"));
    EXPECT_TRUE(reason->isVisible());
    const LayoutDetection none =
        layoutFromHeadings(u"명단", {{'A', u"성명"}, {'B', u"우편번호"}, {'C', u"비고"}}, 3);
    EXPECT_EQ(ui::columnsReason(none), QStringLiteral("주소 제목이 없습니다."));
}

TEST(frmColumns, AcceptsAChoiceThatMakesALayout) {
    frmColumns dialog(twoAddresses());
    dialog.show();
    choose(dialog, LayoutRole::address, 'D');
    clickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.layout());
    EXPECT_EQ(dialog.layout()->sheet, u"명단");
    EXPECT_EQ(dialog.layout()->address, 'D');
    // No heading named a status column, so the layout takes the first free one, F after A to E,
    // and marks it as added.
    EXPECT_EQ(dialog.layout()->status, 'F');
    EXPECT_TRUE(dialog.layout()->statusAdded);
    const std::vector<ColumnChoice> choices = dialog.choices();
    // The status has no entry among the choices, hence one fewer than the roles.
    ASSERT_EQ(choices.size(), layoutRoles.size() - 1);
    EXPECT_EQ(choices[3], (ColumnChoice{LayoutRole::address, 'D'}));
}

// Columns past Z are offered by their letters, with their headings, and chosen like any other.
TEST(frmColumns, OffersAndTakesColumnsPastZ) {
    // Codes run on past Z, so ad + 1 is AE and ad + 2 is AF. AD is the thirtieth column and stands
    // at index 30, because index 0 is no column.
    const ColumnCode ac = *columnCode("AC"), ad = *columnCode("AD");
    const LayoutDetection detection = layoutFromHeadings(
        u"명단", {{'A', u"성명"}, {ac, u"우편번호"}, {ad, u"주소"}, {ad + 1, u"배송지"}}, 30);
    ASSERT_FALSE(detection.layout);
    frmColumns dialog(detection);
    dialog.show();
    EXPECT_EQ(chosen(dialog, LayoutRole::postcode), ac);
    QComboBox* address = dialog.combo(LayoutRole::address);
    // None, A to AE, and the next free column.
    ASSERT_EQ(address->count(), 33);
    EXPECT_EQ(address->itemText(30), QStringLiteral("AD  주소"));
    EXPECT_EQ(address->itemText(31), QStringLiteral("AE  배송지"));
    EXPECT_EQ(address->itemText(32), QStringLiteral("AF"));
    choose(dialog, LayoutRole::address, ad);
    // The postcode was prefilled with AC, so giving the name the same column makes OK refuse.
    // Putting the name back on A clears the clash.
    choose(dialog, LayoutRole::name, ac);
    clickOk(dialog);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblProblem"))->text(),
              QStringLiteral("AC 열을 두 항목에 고를 수는 없습니다."));
    choose(dialog, LayoutRole::name, 'A');
    clickOk(dialog);
    ASSERT_TRUE(dialog.layout());
    EXPECT_EQ(dialog.layout()->address, ad);
    EXPECT_EQ(dialog.layout()->status, ad + 2);
}

TEST(frmColumns, StaysOpenAndSaysWhatIsMissingOrTwiceChosen) {
    struct Case {
        LayoutRole role;
        char column;
        const char* problem;
    };
    // In the second case A collides with the name, which the dialog prefilled from its heading.
    const Case cases[] = {
        {LayoutRole::address, noColumn, "주소의 열을 골라 주십시오."},
        {LayoutRole::address, 'A', "A 열을 두 항목에 고를 수는 없습니다."},
    };
    for (const Case& c : cases) {
        frmColumns dialog(twoAddresses());
        dialog.show();
        if (c.column == noColumn)
            dialog.combo(c.role)->setCurrentIndex(0);
        else
            choose(dialog, c.role, c.column);
        clickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.layout());
        const auto* problem = dialog.findChild<QLabel*>(QStringLiteral("lblProblem"));
        EXPECT_EQ(problem->text(), QString::fromUtf8(c.problem));
    }
}

}  // namespace
}  // namespace mailora::testing
