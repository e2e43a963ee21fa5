/*
 * Pins down the text helpers on short inputs, with most of the weight on edges such as positions
 * past the end, negative lengths and empty text. Positions count from 1, and a search without a
 * hit gives 0. Out-of-range arguments give shortened, empty or unchanged text instead of an error.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace mailora::testing {
namespace {

TEST(TextPrimitives, ReplaceAllResumesAfterInsertedText) {
    // The replacement contains the search text, so scanning it again would never end.
    EXPECT_EQ(replaceAll(u"가나가", u"가", u"가가"), u"가가나가가");
    EXPECT_EQ(replaceAll(u"abc", u"x", u"y"), u"abc");
    EXPECT_EQ(replaceAll(u"aaaa", u"aa", u"b"), u"bb");
}

TEST(TextPrimitives, ReplaceFirstFromPosition) {
    // The search starts at position 3, the second 동, and the text before it is kept in the result.
    // Position 5 is past the four characters, so nothing changes.
    EXPECT_EQ(replaceFirst(3, u"동1동2", u"동", u"X"), u"동1X2");
    EXPECT_EQ(replaceFirst(1, u"동1동2", u"동", u"X"), u"X1동2");
    EXPECT_EQ(replaceFirst(5, u"동1동2", u"동", u"X"), u"동1동2");
    EXPECT_EQ(replaceFirst(1, u"abc", u"abc", u""), u"");
}

TEST(TextPrimitives, CountOccurrencesCountsOverlaps) {
    // Matches may overlap: "aaa" holds "aa" at 1 and at 2. replaceAll consumes its matches
    // instead.
    EXPECT_EQ(countOccurrences(u"aaa", u"aa"), 2);
    EXPECT_EQ(countOccurrences(u"서울^서울", u"서울"), 2);
    EXPECT_EQ(countOccurrences(u"abc", u"d"), 0);
}

TEST(TextPrimitives, SubstringHelpersNeverFail) {
    EXPECT_EQ(instr(u"abcabc", u"c"), 3);
    EXPECT_EQ(instr(4, u"abcabc", u"c"), 6);
    EXPECT_EQ(instr(7, u"abcabc", u"c"), 0);
    EXPECT_EQ(left(u"abc", 5), u"abc");
    EXPECT_EQ(left(u"abc", -1), u"");
    EXPECT_EQ(mid(u"abc", 2), u"bc");
    EXPECT_EQ(mid(u"abc", 2, -3), u"");
    EXPECT_EQ(mid(u"abc", 9, 1), u"");
    EXPECT_EQ(right(u"abc", 2), u"bc");
}

TEST(TextPrimitives, NumericValueAndLeadingNumber) {
    // The two readings part at the decimal point: "12.5동" is 12 as numericValue and 12.5 as
    // leadingNumber. Blanks between digits are skipped, so "1 2" is 12, and text that starts with
    // a letter gives 0.
    struct Case {
        const char16_t* text;
        double numeric;
        double leading;
    } cases[] = {
        {u"012호", 12, 12}, {u"1 2", 12, 12},      {u"317-12", 317, 317}, {u"산12", 0, 0},
        {u"", 0, 0},        {u"12.5동", 12, 12.5}, {u" 7", 7, 7},         {u"1.2.3", 1, 1.2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numericValue(c.text), c.numeric) << std::u16string(c.text).size();
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.leading);
    }
    EXPECT_EQ(numericText(u"012"), u"12");
    EXPECT_EQ(numericText(u"abc"), u"0");
    EXPECT_TRUE(isNumeric(u" 12 "));
    EXPECT_FALSE(isNumeric(u"12a"));
    EXPECT_FALSE(isNumeric(u""));
}

TEST(TextPrimitives, PatternsWithDigitAndAnyRun) {
    EXPECT_TRUE(matchesPattern(u"현대A5", u"*A#*"));
    EXPECT_TRUE(matchesPattern(u"A5", u"*A#*"));
    EXPECT_FALSE(matchesPattern(u"현대A", u"*A#*"));
    // # stands for exactly one digit and * for any run, even an empty one. The pattern must cover
    // the whole text, so the extra 4 in "12/34" fails.
    EXPECT_TRUE(matchesPattern(u"12/3", u"##/#"));
    EXPECT_FALSE(matchesPattern(u"12/34", u"##/#"));
    EXPECT_TRUE(matchesPattern(u"성내1리2", u"*리#*"));
    EXPECT_TRUE(matchesPattern(u"", u"*"));
    EXPECT_FALSE(matchesPattern(u"", u"#"));
}

TEST(TextPrimitives, AtMostNineIsACodeUnitComparison) {
    // Characters below '0', such as the blank or the slash, pass as well as digits; ':' directly
    // follows '9' and is the first to fail.
    for (char16_t c : std::u16string(u" -(/09!")) EXPECT_TRUE(atMostNine(c));
    for (char16_t c : std::u16string(u":A가")) EXPECT_FALSE(atMostNine(c));
}

TEST(TextPrimitives, UpperCaseAndTrim) {
    EXPECT_EQ(upperCase(u"apt 현대ａ"), u"APT 현대Ａ");
    EXPECT_EQ(trimSpaces(u"  a b  "), u"a b");
    EXPECT_EQ(trimSpaces(u"   "), u"");
}

}  // namespace
}  // namespace mailora::testing
