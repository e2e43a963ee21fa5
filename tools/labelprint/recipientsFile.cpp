#include "tools/labelprint/recipientsFile.h"

#include <QFile>
#include <QStringDecoder>

#include "base/encoding.h"
#include "base/failure.h"
#include "labels/labelTexts.h"

namespace mailora::labelprint {
namespace {

QString lineName(const QString& path, qsizetype index) {
    return path + QStringLiteral(", line ") + QString::number(index + 1);
}

[[noreturn]] void refuse(const QString& what) {
    throw Failure(failure::badText, what.toStdString());
}

bool isHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3130 && c <= 0x318F);
}

// Whether a line of a file that is not UTF-8 as a whole is itself UTF-8: it is when it does not
// decode as code page 949, or when it reads as UTF-8 Hangul (code page 949 Hangul is valid UTF-8
// only in short runs of chance).
bool isUtf8Line(const QByteArray& line, bool decodesAsCp949) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(line);
    if (utf8.hasError()) return false;
    bool hangul = false;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80) continue;
        if (!decodesAsCp949) return true;
        if (!isHangul(c)) return false;
        hangul = true;
    }
    return hangul;
}

// The file's lines, without their line ends. The whole file is UTF-8 (a byte-order mark is
// dropped) or else code page 949; a line that does not decode, or holds control characters
// other than the tab and the carriage return (a binary or UTF-16 file), is refused with its
// number.
QStringList decodedLines(QByteArray bytes, const QString& path) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QList<QByteArray> raw = bytes.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
    for (QByteArray& line : raw) {
        if (line.endsWith('\r')) line.chop(1);
    }

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString whole = utf8.decode(bytes);  // decoding happens on conversion
    const bool isUtf8 = !utf8.hasError();
    QStringList lines;
    lines.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString line;
        if (isUtf8) {
            line = QString::fromUtf8(raw[i]);
        } else {
            line = QString::fromStdU16String(
                cp949ToUtf16(std::string_view(raw[i].constData(), raw[i].size())));
            const bool decodes = !line.contains(QChar::ReplacementCharacter);
            if (isUtf8Line(raw[i], decodes)) {
                refuse(lineName(path, i) +
                       QStringLiteral(" is UTF-8 but other lines are not: save the whole file in "
                                      "one encoding"));
            }
            if (!decodes)
                refuse(lineName(path, i) + QStringLiteral(" is neither UTF-8 nor code page 949"));
        }
        for (const QChar c : line) {
            if (c.category() == QChar::Other_Control && c != QLatin1Char('\t') &&
                c != QLatin1Char('\r')) {
                refuse(lineName(path, i) +
                       QStringLiteral(" holds control characters: the file is not text (binary "
                                      "or UTF-16?)"));
            }
        }
        lines << line;
    }
    return lines;
}

QString unquoted(const QString& field) {
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) &&
        field.endsWith(QLatin1Char('"'))) {
        return field.mid(1, field.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    }
    return field;
}

}  // namespace

std::vector<Recipient> readRecipients(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Failure(failure::fileNotFound, "cannot read " + path.toStdString() + ": " +
                                                 file.errorString().toStdString());
    }
    const QStringList lines = decodedLines(file.readAll(), path);

    std::vector<Recipient> recipients;
    recipients.reserve(lines.size());
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        Recipient recipient;
        for (qsizetype i = 0; i < fields.size() && i < qsizetype(recipient.size()); ++i) {
            recipient[i] = labels::cappedLabelText(unquoted(fields[i]));
        }
        recipients.push_back(recipient);
    }
    return recipients;
}

}  // namespace mailora::labelprint
