/*
 * Offers a lenient reader for typed text, a strict one for stored fields, and a writer whose
 * output the strict one accepts. leadingValue always yields some number, whereas strictNumber
 * reports failure, so callers can keep a fallback or raise an error.
 */
#include "labels/labelNumbers.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace mailora::labels {

double leadingValue(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
    double sign = 1;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        if (text.at(i) == QLatin1Char('-')) sign = -1;
        ++i;
    }
    double value = 0;
    double scale = 0;  // 0 before the decimal point, then the place value of the next digit
    // For "1 2.5x" the value goes 1, 12, then 12.5 once the point has set scale to 0.1, and "x"
    // ends it. A second point also ends it, because scale is no longer 0.
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ')) continue;
        if (c == QLatin1Char('.') && scale == 0) {
            scale = 0.1;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int digit = c.unicode() - u'0';
            if (scale == 0) {
                value = value * 10 + digit;
            } else {
                value += digit * scale;
                scale /= 10;
            }
        } else {
            break;
        }
    }
    return sign * value;
}

std::optional<float> strictNumber(const QString& text) {
    // The pattern keeps out exponents, "inf", "nan" and blanks between digits, and guarantees at
    // least one digit, so the text passed on is never empty.
    static const QRegularExpression number(
        QStringLiteral("^ *[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+) *$"));
    if (!number.match(text).hasMatch()) return std::nullopt;
    const QByteArray latin = text.trimmed().toLatin1();
    float value = 0;
    const char* first = latin.constData();
    // std::from_chars accepts a minus sign but not a plus sign.
    if (*first == '+') ++first;
    const auto [end, error] = std::from_chars(first, latin.constData() + latin.size(), value);
    // A number too large for a float passes the pattern and is refused here.
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

QString shortestNumberText(float value) {
    if (value == 0) return QStringLiteral("0");  // also for -0
    char buffer[64];
    // The fixed form keeps exponents out, which strictNumber would refuse.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) return QString::number(value, 'f');
    return QString::fromLatin1(buffer, end - buffer);
}

}  // namespace mailora::labels
