// The hand choice of a postcode: what it writes into a row and what it leaves alone, and the walk
// to the next row the search left unresolved, on the template's layout and on another one.

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "batch/handChoice.h"
#include "tests/support/memoryHost.h"

namespace mailora::testing {
namespace {

class HandChoice : public ::testing::Test {
  protected:
    void SetUp() override {
        host.openWorkbook("list.xlsx");
        ASSERT_TRUE(host.bindWorksheet(u"원본"));
        host.put({'D', 1}, u"주소");
        for (int row = 2; row <= 9; ++row) host.put({'D', row}, u"주소 " + Text(1, u'0' + row));
    }
    void yellow(int row) {
        host.setColorIndex({'D', row}, 6);
        host.put({'G', row}, u"6");
    }
    MemoryHost host;
    SheetLayout layout;
};

TEST_F(HandChoice, TheNextUnresolvedRowWrapsAroundAndSkipsTheRowItself) {
    EXPECT_EQ(nextUnresolvedRow(host, layout, 1), 0);
    yellow(4);
    yellow(7);
    EXPECT_EQ(nextUnresolvedRow(host, layout, 1), 4);
    EXPECT_EQ(nextUnresolvedRow(host, layout, 4), 7);
    EXPECT_EQ(nextUnresolvedRow(host, layout, 7), 4);  // from the top again
    EXPECT_EQ(nextUnresolvedRow(host, layout, 9), 4);
    host.setColorIndex({'D', 4}, 256);
    EXPECT_EQ(nextUnresolvedRow(host, layout, 7), 0);  // only the row itself is left
    host.setColorIndex({'D', 5}, 15);                  // read again: not unresolved
    EXPECT_EQ(nextUnresolvedRow(host, layout, 1), 7);
}

TEST_F(HandChoice, WritesThePostcodeAsTextMarksTheRowAndKeepsTheAddress) {
    yellow(4);
    host.put({'E', 4}, u"미성빌라 2층");
    writeHandChoice(host, layout, 4, u"035-897");
    EXPECT_EQ(host.cell({'C', 4}).value, u"035-897");
    EXPECT_EQ(host.cell({'C', 4}).comment, u"직접 선택");
    EXPECT_EQ(host.cell({'C', 4}).colorIndex, 256);
    EXPECT_EQ(host.cell({'D', 4}).value, u"주소 4");  // never changed unless asked
    EXPECT_EQ(host.cell({'D', 4}).colorIndex, 256);
    EXPECT_EQ(host.cell({'E', 4}).value, u"미성빌라 2층");
    EXPECT_EQ(host.cell({'G', 4}).value, u"");
    EXPECT_EQ(host.cell({'D', 5}).value, u"주소 5");

    writeHandChoice(host, layout, 5, u"135-897", Text(u"서울 강남구 신사동 665"));
    EXPECT_EQ(host.cell({'D', 5}).value, u"서울 강남구 신사동 665");
}

// A postcode typed in the row before is noted as the run notes a replaced one; the user's own
// note stays below, an earlier hand-choice or former-postcode line goes.
TEST_F(HandChoice, APostcodeWrittenOverATypedOneNotesTheFormerOne) {
    struct Case {
        const char16_t* typed;
        const char16_t* note;
        const char16_t* comment;
    } cases[] = {
        {u"", u"", u"직접 선택"},
        {u"0", u"", u"직접 선택"},
        {u"135-897", u"", u"직접 선택"},  // the same postcode: nothing was replaced
        {u"134-999", u"", u"이전 우편번호: 134-999\n직접 선택"},
        {u" 134-999 ", u"고객 요청", u"이전 우편번호: 134-999\n직접 선택\n고객 요청"},
        {u"134-999", u"이전 우편번호: 100-011\n직접 선택\n고객 요청",
         u"이전 우편번호: 134-999\n직접 선택\n고객 요청"},
    };
    for (const Case& c : cases) {
        host.put({'C', 4}, c.typed);
        host.setComment({'C', 4}, c.note);
        writeHandChoice(host, layout, 4, u"135-897");
        EXPECT_EQ(host.cell({'C', 4}).comment, c.comment) << utf16ToUtf8(c.typed);
    }
}

TEST_F(HandChoice, FollowsTheListsOwnColumns) {
    SheetLayout other;
    other.postcode = 'F';
    other.address = 'G';
    other.detail = noColumn;
    other.status = 'K';
    host.put({'G', 1}, u"기본주소");
    host.put({'G', 2}, u"신사동 665");
    host.put({'E', 2}, u"받는분");
    host.setColorIndex({'G', 2}, 6);
    host.put({'K', 2}, u"6");
    EXPECT_EQ(nextUnresolvedRow(host, other, 1), 2);
    const RowAddress a = rowAddress(host, other, 2);
    EXPECT_EQ(a.address, u"신사동 665");
    EXPECT_EQ(a.detail, u"");  // not column E: the list has no detail column
    writeHandChoice(host, other, 2, u"135-897");
    EXPECT_EQ(host.cell({'F', 2}).value, u"135-897");
    EXPECT_EQ(host.cell({'F', 2}).comment, u"직접 선택");
    EXPECT_EQ(host.cell({'G', 2}).colorIndex, 256);
    EXPECT_EQ(host.cell({'K', 2}).value, u"");
    EXPECT_EQ(host.cell({'C', 2}).value, u"");
    EXPECT_EQ(host.cell({'D', 2}).value, u"주소 2");
}

// A titled list with a lot-number and a road-name address: the walk stays below the headings, a
// row is read from its road-name address where the lot-number cell is empty, and a corrected
// address goes back where it was read.
TEST_F(HandChoice, ATitledListWithARoadNameFallback) {
    host.put({'C', 1}, u"제목");
    host.setColorIndex({'D', 1}, 6);
    host.put({'C', 2}, u"도로명주소");
    host.put({'D', 2}, u"지번주소");
    host.put({'C', 5}, u"세종대로 1");
    host.put({'D', 5}, u"");
    yellow(5);
    layout.headingRow = 2;
    layout.addressFallback = 'C';
    EXPECT_EQ(nextUnresolvedRow(host, layout, 5), 0);  // row 1 above the headings is not one
    EXPECT_EQ(nextUnresolvedRow(host, layout, 3), 5);
    EXPECT_EQ(rowAddress(host, layout, 5).address, u"세종대로 1");
    writeHandChoice(host, layout, 5, u"03172", Text(u"세종대로 175"));
    EXPECT_EQ(host.cell({'C', 5}).value, u"세종대로 175");
    EXPECT_EQ(host.cell({'D', 5}).value, u"");
    writeHandChoice(host, layout, 6, u"03172", Text(u"주소 6 고침"));
    EXPECT_EQ(host.cell({'D', 6}).value, u"주소 6 고침");
}

}  // namespace
}  // namespace mailora::testing
