/*
 * Pins down how counts, elapsed time and the success rate are turned into text, and how the
 * summary picks its title and closing line from the counts. The functions are called directly with
 * plain numbers, without a host or a run.
 */
#include "batch/runTexts.h"

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "batch/runSummary.h"

namespace mailora::testing {
namespace {

TEST(RunTexts, CountsGetThousandsSeparators) {
    // The minus sign is no digit of a group: -1234 becomes -1,234.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},          {999, "999"},           {1000, "1,000"},
        {25000, "25,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(utf16ToUtf8(countText(value)), text);
}

TEST(RunTexts, ElapsedTimeIsHoursMinutesSecondsOfTwoDigits) {
    // The hours keep their last two digits, so 360000 seconds, 100 hours, wrap round to 00.
    const std::pair<long, const char*> cases[] = {
        {0, "00:00:00"},    {59, "00:00:59"},    {60, "00:01:00"},
        {3725, "01:02:05"}, {86399, "23:59:59"}, {360000, "00:00:00"}};  // 100 h: two digits
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(utf16ToUtf8(elapsedText(seconds)), text) << seconds;
}

TEST(RunTexts, SuccessRateRoundsToOneDecimal) {
    struct Case {
        int found, searched;
        const char* text;
    };
    // 1999 of 2000 is 99.95% and would round to 100, so it is held at 99.9 until no row is left. 0
    // of 0 gives 0 without a division, and whole rates drop their decimal.
    const Case cases[] = {{0, 0, "0"},
                          {0, 5, "0"},
                          {1, 2, "50"},
                          {2, 3, "66.7"},
                          {1, 3, "33.3"},
                          {1, 8, "12.5"},
                          {999, 1000, "99.9"},
                          {1999, 2000, "99.9"},
                          {3, 3, "100"},
                          {999665, 1000000, "99.9"},
                          {1000000, 1000000, "100"}};
    for (const Case& c : cases)
        EXPECT_EQ(utf16ToUtf8(successRateText(successRate(c.found, c.searched))), c.text)
            << c.found << "/" << c.searched;
}

// The summary's title and closing line: the rate spelt 성공률, never 100 while a row is left, and
// an empty list is not a full success.
TEST(RunTexts, TheSummarySaysTheRateAsItIs) {
    struct Case {
        // Searched comes first here, the other way round from the rate cases above.
        int searched, found;
        const char* title;
        const char* closing;
    };
    const Case cases[] = {
        {0, 0, "검색결과", " 검색할 주소가 없습니다.     "},
        {1000000, 999665, "검색결과 (검색성공률 : 99.9%)",
         " 미처리된 주소를 수정하고 다시 검색하시기 바랍니다.     "},
        {3, 3, "검색결과", " 검색 성공률은 100% 입니다.     "},
    };
    for (const Case& c : cases) {
        RunSummary s;
        s.searchedCount = c.searched;
        s.foundCount = c.found;
        // message() works from the stored counts, so all three are set to agree as after a real
        // run.
        s.unprocessedCount = c.searched - c.found;
        const Message m = s.message();
        EXPECT_EQ(utf16ToUtf8(m.title), c.title) << c.searched;
        // Compares just the end, as the counts and the elapsed time stand before it. In a whole
        // run a note on postcodes can follow the closing line.
        EXPECT_TRUE(utf16ToUtf8(m.text).ends_with(c.closing)) << utf16ToUtf8(m.text);
    }
}

}  // namespace
}  // namespace mailora::testing
