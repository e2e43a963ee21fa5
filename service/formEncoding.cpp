/*
 * Converts each value to code page 949 bytes, escapes those bytes for a form, and joins the fields
 * with "&".
 */
#include "service/formEncoding.h"

#include "base/encoding.h"
#include "base/failure.h"

namespace mailora {
namespace {

std::string toCodePage(const QString& value) {
    const std::u16string text = value.toStdU16String();
    try {
        return utf16ToCp949(text);
    } catch (const Failure&) {
    }
    // Reached only when the value as a whole did not convert: its characters are now tried one by
    // one, so just the failing ones become "?".
    std::string bytes;
    for (qsizetype i = 0; i < value.size();) {
        // A surrogate pair is converted as one, so an emoji gives one "?" and not two.
        const qsizetype n = value.at(i).isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        try {
            bytes += utf16ToCp949(text.substr(i, n));
        } catch (const Failure&) {
            bytes += '?';
        }
        i += n;
    }
    return bytes;
}

bool keptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '*';
}

}  // namespace

QByteArray formEncode(const QString& value) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    // Goes by bytes, not characters: "가 a" is B0 A1 20 61 and gives "%B0%A1+a". The type is
    // unsigned so that c >> 4 stays within hex for bytes from 0x80 up.
    for (unsigned char c : toCodePage(value)) {
        if (keptAsIs(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

QByteArray formBody(const std::vector<std::pair<const char*, QString>>& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) body += '&';
        body += name;
        body += '=';
        body += formEncode(value);
    }
    return body;
}

}  // namespace mailora
