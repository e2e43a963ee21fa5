/*
 * Checks that the mark table, the lookups by colour and by mark, and the printed legend agree with
 * one another.
 */
#include <gtest/gtest.h>

#include "base/encoding.h"
#include "engine/statusMarks.h"

namespace mailora {
namespace {

TEST(StatusMarks, EachColourTellsOneMarkAndItsStatus) {
    struct Case {
        int colour;
        const char* status;
    };
    const Case cases[] = {{noFillIndex, ""}, {6, "6"},         {8, "8"},
                          {15, "15"},        {45, "응답없음"}, {3, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(utf16ToUtf8(statusText(c.colour)), c.status);
    }
    EXPECT_EQ(markOfColour(3), nullptr);
    for (const StatusMarkRow& row : statusMarks) {
        // Addresses are compared, so both lookups must return the table's own row; two rows
        // sharing a colour or a mark would make one of them fail.
        EXPECT_EQ(markOfColour(row.colorIndex), &row);
        EXPECT_EQ(&statusMark(row.mark), &row);
    }
}

TEST(StatusMarks, TheLegendHasALineForEveryShownMark) {
    EXPECT_EQ(utf16ToUtf8(statusLegend(u"|")),
              "6 : 찾지 못함 (노란색)|"
              "8 : 이름이 바뀜 (하늘색; 바뀐 이름이 적히기도 합니다)|"
              "15 : 다시 읽어 찾음 (회색)|"
              "응답없음 : 주소 서비스가 답하지 않음 (주황색)");
}

}  // namespace
}  // namespace mailora
