/*
 * Keeps the user's column answer for a workbook as one line of text in the settings store.
 * rememberLayout and rememberedLayout find the entry by the same digest from listValueName, and
 * layoutAnswerOfText reads back what layoutAnswerText wrote. Reading is all or nothing: one part
 * that does not parse drops the whole answer, so no half-filled layout comes back.
 */
#include "app/rememberedLayout.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QStringList>

#include "store/registry.h"

namespace mailora {

namespace {

const QString layoutsKey = QStringLiteral("Software\\Mailora\\ListLayouts");

}  // namespace

QString listValueName(const QString& workbookPath) {
    const QFileInfo file(workbookPath);
    // The canonical path resolves symbolic links, so a link and its target share one entry. Qt
    // returns it empty for a file that does not exist, hence the absolute path as fallback.
    const QString path =
        file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath();
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString layoutAnswerText(const LayoutAnswer& answer) {
    QStringList pairs;
    for (const ColumnChoice& c : answer.choices)
        pairs << QString::fromLatin1(roleKey(c.role).data(), roleKey(c.role).size()) +
                     QLatin1Char('=') +
                     (c.column == noColumn ? QStringLiteral("-")
                                           : QString::fromStdString(columnName(c.column)));
    QString text =
        QString::fromStdU16String(answer.sheet) + QLatin1Char('\t') + pairs.join(QLatin1Char(','));
    // Row 1 is left out of the text, so it reads back as nullopt and not as 1.
    if (answer.headingRow && *answer.headingRow != 1)
        text += QLatin1Char('\t') + QString::number(*answer.headingRow);
    return text;
}

std::optional<LayoutAnswer> layoutAnswerOfText(const QString& text) {
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    // Refuses a text without a tab (-1) and one with an empty sheet name (0).
    if (tab <= 0) return std::nullopt;
    LayoutAnswer answer;
    answer.sheet = text.left(tab).toStdU16String();
    QString rest = text.mid(tab + 1);
    // The row is cut off first so that only pairs reach the split at commas. A tail of 3 gives
    // heading row 3; 0, a word or maxSheetRow itself refuses the answer.
    if (const qsizetype rowTab = rest.indexOf(QLatin1Char('\t')); rowTab >= 0) {
        bool ok = false;
        const int row = rest.mid(rowTab + 1).toInt(&ok);
        if (!ok || row < 1 || row >= maxSheetRow) return std::nullopt;
        answer.headingRow = row;
        rest.truncate(rowTab);
    }
    for (const QString& pair : rest.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = pair.split(QLatin1Char('='));
        if (parts.size() != 2) return std::nullopt;
        const auto role = roleOfKey(parts[0].toStdString());
        if (!role) return std::nullopt;
        // Written as columnName writes them, so a layout stored with one letter reads as before.
        const std::string column = parts[1].toStdString();
        const auto code = columnCode(column);
        if (column == "-")
            answer.choices.push_back({*role, noColumn});
        else if (code && columnName(*code) == column)
            answer.choices.push_back({*role, *code});
        else
            return std::nullopt;
    }
    return answer;
}

std::optional<LayoutAnswer> rememberedLayout(const QString& workbookPath) {
    const RegValue value =
        regReadValue(RegRoot::currentUser, layoutsKey, listValueName(workbookPath));
    // A value of another kind counts as no answer.
    if (value.kind != RegValue::Kind::text) return std::nullopt;
    return layoutAnswerOfText(value.text);
}

void rememberLayout(const QString& workbookPath, const LayoutAnswer& answer) {
    regCreateKey(RegRoot::currentUser, layoutsKey);
    regWriteText(RegRoot::currentUser, layoutsKey, listValueName(workbookPath),
                 layoutAnswerText(answer));
}

}  // namespace mailora
