#pragma once
// Number reading and writing of the label settings: the leading-number reading of typed values,
// the strict reading of stored record fields, and the shortest single-precision form they are
// written in.

#include <QString>
#include <optional>

namespace mailora::labels {

// The number at the start of the text: leading blanks skipped, an optional sign, digits with at
// most one "." (blanks among them passed over); 0 when the text does not start with a number.
double leadingValue(const QString& text);

// The whole text (blanks around allowed) as a plain decimal number, or nothing when it is not one.
std::optional<float> strictNumber(const QString& text);

// Shortest plain decimal text that reads back as the same single-precision value: 5610, 9.75,
// 0.4; no exponent, no decimal point for whole values.
QString shortestNumberText(float value);

}  // namespace mailora::labels
