/*
 * Checks how numbers are turned into the texts of the summary: counts, elapsed time and success
 * rate.
 */
#include "batch/runTexts.h"

#include <gtest/gtest.h>

#include "base/encoding.h"

namespace mailora::testing {
namespace {

TEST(RunTexts, CountsGetThousandsSeparators) {
    // The sign is not a digit to be grouped: -1234 gives "-1,234".
    const std::pair<int, const char*> cases[] = {
        {0, "0"},          {999, "999"},           {1000, "1,000"},
        {25000, "25,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(utf16ToUtf8(countText(value)), text);
}

TEST(RunTexts, ElapsedTimeIsHoursMinutesSecondsOfTwoDigits) {
    // 3725 is 3600 + 2 * 60 + 5, hence 01:02:05.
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
    // No rows searched gives 0, not a division by zero. A whole rate drops its decimal, and 1999
    // of 2000, 99.95%, rounds up to 100 although a row is left.
    const Case cases[] = {{0, 0, "0"},         {0, 5, "0"},         {1, 2, "50"},
                          {2, 3, "66.7"},      {1, 3, "33.3"},      {1, 8, "12.5"},
                          {999, 1000, "99.9"}, {1999, 2000, "100"}, {3, 3, "100"}};
    for (const Case& c : cases)
        EXPECT_EQ(utf16ToUtf8(successRateText(successRate(c.found, c.searched))), c.text)
            << c.found << "/" << c.searched;
}

}  // namespace
}  // namespace mailora::testing
