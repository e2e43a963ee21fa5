/*
 * Converts between a plain password and its stored form by shifting character codes in code page
 * 949. Both directions share one loop and differ in sign alone. The shift depends on the distance
 * from the end, so the text's length has to be the same in both directions.
 */
#include "app/shiftCipher.h"

#include <string>

#include "base/encoding.h"
#include "base/failure.h"

namespace mailora {
namespace {

// A character's code in the code page: one byte, or a lead and a trail byte.
int codeOf(QChar c) {
    try {
        const std::string bytes = utf16ToCp949(std::u16string(1, c.unicode()));
        if (bytes.size() == 1) return static_cast<unsigned char>(bytes[0]);
        if (bytes.size() == 2)
            return static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]);
    } catch (const Failure&) {
    }
    // A character outside the code page is handled as a question mark, so it does not survive a
    // round trip.
    return '?';
}

QChar characterOf(int code) {
    std::string bytes;
    // Codes below 0x100 become one byte, larger ones a lead and a trail byte, mirroring codeOf().
    if (code >= 0 && code < 0x100) {
        bytes = std::string(1, static_cast<char>(code));
    } else if (code >= 0x100 && code < 0x10000) {
        bytes = {static_cast<char>(code >> 8), static_cast<char>(code & 0xff)};
    } else {
        return QLatin1Char('?');
    }
    const std::u16string text = cp949ToUtf16(bytes);
    return text.size() == 1 ? QChar(text[0]) : QChar(QChar::ReplacementCharacter);
}

QString shifted(const QString& text, int direction) {
    const qsizetype n = text.size();
    QString out;
    out.reserve(n);
    // For "abc" the amounts are 3, 2 and 1: encoding takes the codes 97, 98, 99 to 94, 96, 98,
    // which is "^`b", and decoding adds the same amounts back.
    for (qsizetype k = 1; k <= n; ++k)
        out += characterOf(codeOf(text[k - 1]) + direction * static_cast<int>(n - k + 1));
    return out;
}

}  // namespace

QString shiftEncode(const QString& text) {
    QString trimmed = text;
    while (trimmed.startsWith(QLatin1Char(' '))) trimmed.remove(0, 1);
    while (trimmed.endsWith(QLatin1Char(' '))) trimmed.chop(1);
    return shifted(trimmed, -1);
}

// Blanks at the ends belong to the stored text: a final "!" (33) is stored as a space (32).
// Trimming it would lose that character and shift the others by a wrong amount.
QString shiftDecode(const QString& text) {
    return shifted(text, +1);
}

}  // namespace mailora
