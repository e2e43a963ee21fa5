/*
 * Checks that the columns named for a list are remembered for its file and come back equal, and
 * that their text form is either read whole or refused. The text is the sheet, a tab, the
 * role=column pairs with - for no column, and at times a tab and the heading row. The tests go
 * through it both ways.
 */
#include "app/rememberedLayout.h"

#include <QFile>

#include "tests/app/appFixture.h"

namespace mailora::testing {
namespace {

class RememberedLayoutTest : public AppTest {};

const LayoutAnswer answer{
    u"등기 목록",
    {{LayoutRole::name, 'E'},
     {LayoutRole::title, noColumn},
     {LayoutRole::postcode, 'F'},
     {LayoutRole::address, 'G'},
     {LayoutRole::detail, 'H'},
     {LayoutRole::memo, noColumn}},
};

TEST_F(RememberedLayoutTest, KeepsTheAnswerPerFileAcrossReads) {
    const QString list = path(QStringLiteral("List.xls"));
    const QString other = path(QStringLiteral("list.xls"));
    for (const QString& file : {list, other}) QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(rememberedLayout(list));

    rememberLayout(list, answer);

    EXPECT_EQ(rememberedLayout(list), answer);
    // File names differ by letter case on this system; the store's value names do not.
    EXPECT_FALSE(rememberedLayout(other));
    LayoutAnswer changed = answer;
    changed.choices[3].column = 'I';
    rememberLayout(list, changed);
    EXPECT_EQ(rememberedLayout(list), changed);
}

TEST_F(RememberedLayoutTest, ATextItCannotReadIsNoAnswer) {
    EXPECT_EQ(layoutAnswerText(answer),
              QStringLiteral("등기 목록\tname=E,title=-,postcode=F,address=G,detail=H,memo=-"));
    EXPECT_EQ(layoutAnswerOfText(layoutAnswerText(answer)), answer);
    // Columns past Z are kept by their letters.
    LayoutAnswer wide = answer;
    // AD is column 30 (1 * 26 + 4), past the single letters; XFD is the last column taken.
    wide.choices[3].column = *columnCode("AD");
    wide.choices[2].column = lastSheetColumn;
    EXPECT_EQ(layoutAnswerText(wide),
              QStringLiteral("등기 목록\tname=E,title=-,postcode=XFD,address=AD,detail=H,memo=-"));
    EXPECT_EQ(layoutAnswerOfText(layoutAnswerText(wide)), wide);
    // Each text breaks a rule: empty, no sheet name, an unknown role, a column past XFD, small
    // letters, a digit, no column at all, or a heading row that is 0 or a word.
    for (const char* text : {"", "\tpostcode=F", "명단\tzip=F", "명단\tpostcode=XFE",
                             "명단\tpostcode=f", "명단\tpostcode=ad", "명단\tpostcode=F1",
                             "명단\tpostcode", "명단\tpostcode=F\t0", "명단\tpostcode=F\tthree"})
        EXPECT_FALSE(layoutAnswerOfText(QString::fromUtf8(text))) << text;
}

// Headings below row 1 are kept with the answer; an answer kept before had none and is read as
// it was.
TEST_F(RememberedLayoutTest, TheHeadingRowIsKeptWhenItIsNotTheFirst) {
    LayoutAnswer titled = answer;
    titled.headingRow = 3;
    EXPECT_EQ(layoutAnswerText(titled),
              QStringLiteral("등기 목록\tname=E,title=-,postcode=F,address=G,detail=H,memo=-\t3"));
    EXPECT_EQ(layoutAnswerOfText(layoutAnswerText(titled)), titled);
    titled.headingRow = 1;
    // Row 1 is written as no row, so it reads back as nullopt and not as 1.
    EXPECT_EQ(layoutAnswerText(titled), layoutAnswerText(answer));
    EXPECT_EQ(layoutAnswerOfText(layoutAnswerText(answer))->headingRow, std::nullopt);
}

}  // namespace
}  // namespace mailora::testing
