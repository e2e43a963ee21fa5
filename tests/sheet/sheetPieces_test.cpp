#include <gtest/gtest.h>

#include "base/failure.h"
#include "sheet/caselessReplace.h"
#include "sheet/cell.h"

namespace mailora::testing {
namespace {

TEST(ReplaceIgnoringCase, ReplacesEveryOccurrenceWhateverItsCase) {
    struct Case {
        Text text, what, replacement;
        std::optional<Text> expected;
    };
    const std::vector<Case> cases{
        {u"010-1234-5", u"-", u"", u"01012345"},
        {u"abcABCabc", u"b", u"X", u"aXcAXCaXc"},
        {u"ÀÉ Éé", u"é", u"e", u"Àe ee"},
        {u"ａｂ", u"Ｂ", u"c", u"ａc"},
        {u"aaa", u"aa", u"b", u"ba"},
        {u"서울-중구", u"-", u" ", u"서울 중구"},
        {u"no dash", u"-", u"", std::nullopt},
        {u"anything", u"", u"x", std::nullopt},
        {u"", u"-", u"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replaceIgnoringCase(c.text, c.what, c.replacement), c.expected);
}

TEST(NumberOf, ANumberCellStaysANumberWhileItsTextIsOne) {
    EXPECT_EQ(numberOf(u"0101234"), 101234);
    EXPECT_EQ(numberOf(u"-234"), -234);
    EXPECT_EQ(numberOf(u"3.5"), 3.5);
    EXPECT_EQ(numberOf(u"12 34"), std::nullopt);
    EXPECT_EQ(numberOf(u"12a"), std::nullopt);
    EXPECT_EQ(numberOf(u"-"), std::nullopt);
    EXPECT_EQ(numberOf(u""), std::nullopt);
}

TEST(Cell, NamesItsAddressAndRejectsCellsOutsideTheSheet) {
    EXPECT_EQ((Cell{'D', 5}).address(), "D5");
    EXPECT_EQ((Cell{'G', 10000}).address(), "G10000");
    EXPECT_NO_THROW(checkCell({'Z', maxSheetRow}));
    for (Cell bad : {Cell{'@', 1}, Cell{'[', 1}, Cell{'A', 0}, Cell{'A', maxSheetRow + 1}}) {
        try {
            checkCell(bad);
            ADD_FAILURE() << bad.address();
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), failure::hostCallFailed);
        }
    }
}

}  // namespace
}  // namespace mailora::testing
