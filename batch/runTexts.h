#pragma once
// The figures of a run's summary as the user reads them: counts with thousands separators, the
// elapsed time as hh:mm:ss and the success rate to one decimal.

#include "base/text.h"

namespace mailora {

// "#,##0": 1234567 gives 1,234,567.
Text countText(int value);

// Whole seconds as hours, minutes and seconds, each the last two digits of its value + 100:
// 3725 gives 01:02:05.
Text elapsedText(long seconds);

// Found rows per searched row in percent, rounded to one decimal; 0 when nothing was found, and
// below 100 (99.9) while a searched row was not found.
float successRate(int foundCount, int searchedCount);
// The rate as the summary's title shows it: 66.7, 50, 0.
Text successRateText(float rate);

}  // namespace mailora
