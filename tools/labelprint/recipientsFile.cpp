#include "recipientsFile.h"

#include <QFile>
#include <QStringDecoder>

#include "engine/encoding.h"
#include "engine/failure.h"

namespace mailora::labelprint {
namespace {

// The UTF-8 decoder drops a leading byte-order mark itself.
QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    const std::u16string cp949 = cp949ToUtf16(std::string_view(bytes.constData(), bytes.size()));
    return QString::fromStdU16String(cp949);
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
    const QString text = decode(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    std::vector<Recipient> recipients;
    recipients.reserve(lines.size());
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QStringList fields = line.split(QLatin1Char('\t'));
        Recipient recipient;
        for (qsizetype i = 0; i < fields.size() && i < qsizetype(recipient.size()); ++i) {
            recipient[i] = unquoted(fields[i]);
        }
        recipients.push_back(recipient);
    }
    return recipients;
}

}  // namespace mailora::labelprint
