/*
 * Splits a form body at "&" and "=" and decodes names and values in two steps, escapes to bytes
 * and then bytes to text.
 */
#include "tools/standin/formDecoding.h"

#include "base/encoding.h"

namespace mailora::standin {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Converts only once the bytes are gathered, since one character may span two escapes: "%B0%A1"
// becomes the bytes B0 A1, then a single Hangul syllable.
QString decodeValue(const QByteArray& encoded) {
    std::string bytes;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && i + 2 < encoded.size() && hexValue(encoded[i + 1]) >= 0 &&
                   hexValue(encoded[i + 2]) >= 0) {
            bytes += static_cast<char>(hexValue(encoded[i + 1]) * 16 + hexValue(encoded[i + 2]));
            i += 2;
        } else {
            bytes += c;
        }
    }
    return QString::fromStdU16String(cp949ToUtf16(bytes));
}

}  // namespace

QHash<QString, QString> decodeForm(const QByteArray& body) {
    QHash<QString, QString> fields;
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty()) continue;
        const qsizetype eq = pair.indexOf('=');
        // A piece without "=" is a name with an empty value.
        const QString name = decodeValue(eq < 0 ? pair : pair.left(eq));
        if (!fields.contains(name))
            fields.insert(name, eq < 0 ? QString() : decodeValue(pair.mid(eq + 1)));
    }
    return fields;
}

}  // namespace mailora::standin
