/*
 * Formats a run's figures with integer arithmetic and plain string work.
 */
#include "batch/runTexts.h"

#include <cmath>
#include <string>

namespace mailora {

Text countText(int value) {
    // Widened before the sign is dropped, because negating the lowest int would overflow.
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    Text out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: 1234567 gets one at i = 1 and i =
        // 4. Without i > 0, 123 would start with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
        out += static_cast<char16_t>(digits[i]);
    }
    return value < 0 ? u"-" + out : out;
}

namespace {

Text lastTwoDigits(long value) {
    // Adding 100 pads with a zero: 5 becomes 105 and gives 05.
    const std::string s = std::to_string(value + 100);
    return Text(s.end() - 2, s.end());
}

}  // namespace

Text elapsedText(long seconds) {
    long minutes = seconds / 60;
    seconds -= minutes * 60;
    const long hours = minutes / 60;
    minutes -= hours * 60;
    return lastTwoDigits(hours) + u":" + lastTwoDigits(minutes) + u":" + lastTwoDigits(seconds);
}

float successRate(int foundCount, int searchedCount) {
    if (foundCount <= 0 || searchedCount <= 0) return 0;
    // Counted in tenths of a percent: 2 of 3 is 666.67, rounded to 667, hence 66.7.
    double tenths = std::floor(static_cast<double>(foundCount) / searchedCount * 1000 + 0.5);
    // While a row is left, the rate never shows 100: 999,665 of a million is 99.9.
    if (foundCount < searchedCount && tenths >= 1000) tenths = 999;
    return static_cast<float>(tenths / 10);
}

Text successRateText(float rate) {
    // Rounded, not cut: 66.7 as a float lies just below, and truncating would give 666.
    const long tenths = std::lround(static_cast<double>(rate) * 10);
    Text out = numberText(static_cast<double>(tenths / 10));
    if (tenths % 10 != 0) out += u"." + numberText(static_cast<double>(tenths % 10));
    return out;
}

}  // namespace mailora
