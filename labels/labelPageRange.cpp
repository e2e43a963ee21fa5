/*
 * Turns the texts of the range boxes into page numbers and tells when typing there means a chosen
 * range. Reading is lenient, so text without a number counts as 0.
 */
#include "labels/labelPageRange.h"

#include <algorithm>
#include <cmath>

#include "labels/labelNumbers.h"

namespace mailora::labels {
namespace {

// Far past any worksheet's rows, and inside int.
constexpr double pageLimit = 1e6;

int wholePage(double value) {
    // Clamping comes first so that the cast stays inside int.
    return static_cast<int>(std::trunc(std::clamp(value, -pageLimit, pageLimit)));
}

}  // namespace

LabelPageRange labelPageRange(bool testPrint, const QString& firstText, const QString& lastText) {
    if (testPrint) return {1, 1};
    // "3.7" gives first page 3. An empty last text gives 0, which makes the range empty.
    return {std::max(1, wholePage(leadingValue(firstText))), wholePage(leadingValue(lastText))};
}

bool firstPageChoosesRange(const QString& firstText) {
    return firstText != QLatin1String("1");
}

bool lastPageChoosesRange(const QString& lastText, int pageTotal) {
    // Compared as a number, so "10.0" equals a total of 10.
    const auto value = strictNumber(lastText);
    return !value || *value != static_cast<float>(pageTotal);
}

}  // namespace mailora::labels
