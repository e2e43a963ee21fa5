/*
 * Turns a label format's comma-separated record into a LabelFormat and back. Reading splits the
 * record, checks the field count, then converts the values through a FieldReader that remembers
 * the first problem, so one check at the end decides whether the format is handed out. read
 * returns that problem, while parse throws it. The column and row counts are not fields of their
 * own but are taken from character positions in the name, which opens the record. Reading and
 * writing must keep the same field order.
 */
#include "labels/labelFormat.h"

#include <cmath>

#include "base/failure.h"
#include "labels/labelNumbers.h"

namespace mailora::labels {
namespace {

const QChar separator = QLatin1Char(',');
const QChar timesSign(0x00D7);
// Whole-number fields must stay below this in magnitude: 2^31, the first float outside int.
constexpr float wholeLimit = 2147483648.0f;

// Gives 0 past the end and for anything but an ASCII digit, so a missing count looks like a zero
// count and is refused with it.
int digitAt(const QString& text, qsizetype index) {
    if (index >= text.size()) return 0;
    const QChar c = text.at(index);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - u'0' : 0;
}

// Tells a real 0 from no digit, which digitAt cannot: "2×10" has a second row digit, "2×1" has
// none.
bool isDigitAt(const QString& text, qsizetype index) {
    return index < text.size() && text.at(index) >= QLatin1Char('0') &&
           text.at(index) <= QLatin1Char('9');
}

QString boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Reads the numeric and boolean fields in record order, stopping at the first unreadable one.
class FieldReader {
  public:
    explicit FieldReader(const QStringList& fields) : fields_(fields) {}

    // Once a problem is noted, later fields yield 0 unread, so the message names the first bad
    // field. The index must lie within the list.
    float number(int index) {
        if (!problem_.isEmpty()) return 0;
        const auto value = strictNumber(fields_.at(index));
        if (!value)
            problem_ =
                QStringLiteral("field %1 \"%2\" is not a number").arg(index).arg(fields_.at(index));
        return value.value_or(0);
    }
    // A number that rounds to a value outside int cannot be one of the record's small integers.
    int whole(int index) {
        const float value = number(index);
        // Tested before rounding, because converting a float outside int's range is undefined. A
        // NaN fails the comparison too and is refused. Fractions are accepted and rounded: 1.6
        // becomes 2.
        if (std::fabs(value) < wholeLimit) return qRound(value);
        if (problem_.isEmpty())
            problem_ = QStringLiteral("field %1 \"%2\" is not a whole number in range")
                           .arg(index)
                           .arg(fields_.at(index));
        return 0;
    }
    bool boolean(int index) {
        const QString& text = fields_.at(index);
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        // Any other text also yields false, but with a problem noted, unless an earlier one
        // already stands.
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0 && problem_.isEmpty())
            problem_ = QStringLiteral("field %1 \"%2\" is not True or False").arg(index).arg(text);
        return false;
    }
    const QString& problem() const { return problem_; }

  private:
    // Held by reference, so the list must outlive the reader.
    const QStringList& fields_;
    QString problem_;
};

}  // namespace

// Empty fields are kept, so an empty honorific still holds its place. There is no quoting: a comma
// inside a value would shift every field after it.
QStringList splitLabelFormat(const QString& record) {
    return record.split(separator);
}

QString joinLabelFormat(const QStringList& fields) {
    return fields.join(separator);
}

// Works on a bare name or a whole record, because the name comes first.
int formatColumns(const QString& nameOrRecord) {
    return digitAt(nameOrRecord, 0);
}

int formatRows(const QString& nameOrRecord) {
    // Index 1 holds the times sign, so the rows start at index 2. "2×11" reads 1, then 1 * 10 + 1
    // = 11; in "3×8,..." the comma at index 3 ends the number at 8.
    int rows = digitAt(nameOrRecord, 2);
    // Sheets of more than nine rows (2×11) carry a second digit.
    if (rows > 0 && isDigitAt(nameOrRecord, 3)) rows = rows * 10 + digitAt(nameOrRecord, 3);
    return rows;
}

bool validFormatName(const QString& name) {
    const int columns = formatColumns(name);
    const int rows = formatRows(name);
    // The length is tested before at(1), which must not go past the end. "3×8" passes with exactly
    // 24 labels.
    return name.size() >= 3 && name.at(1) == timesSign && columns >= 1 && rows >= 1 &&
           columns * rows <= labelSlotCount;
}

OrProblem<LabelFormat> LabelFormat::read(const QString& record) {
    const QStringList fields = splitLabelFormat(record);
    auto fail = [](const QString& why) {
        return OrProblem<LabelFormat>{.problem =
                                          Problem{failure::badFileFormat, why.toStdString()}};
    };
    // This must precede the reading, which indexes the list without further checks. The count is
    // the name, four sheet measures, eight values for each of six fields and four closing options:
    // 1 + 4 + 48 + 4 = 57.
    if (fields.size() != labelFormatFieldCount) {
        return fail(QStringLiteral("%1 fields instead of %2")
                        .arg(fields.size())
                        .arg(labelFormatFieldCount));
    }
    FieldReader reader(fields);
    LabelFormat format;
    // Taken as it stands; a caller that needs a usable grid must ask validFormatName as well.
    format.name = fields.at(recordField::name);
    format.topMargin = reader.number(recordField::topMargin);
    format.leftMargin = reader.number(recordField::leftMargin);
    format.labelWidth = reader.number(recordField::labelWidth);
    format.labelHeight = reader.number(recordField::labelHeight);
    for (int k = 0; k < labelFieldCount; ++k) {
        FieldLayout& layout = format.fields[k];
        layout.x = reader.number(recordField::layoutValue(k, 1));
        layout.y = reader.number(recordField::layoutValue(k, 2));
        layout.width = reader.number(recordField::layoutValue(k, 3));
        layout.height = reader.number(recordField::layoutValue(k, 4));
        layout.alignment = reader.whole(recordField::layoutValue(k, 5));
        layout.fontSize = reader.number(recordField::layoutValue(k, 6));
        layout.bold = reader.boolean(recordField::layoutValue(k, 7));
        layout.fontName = fields.at(recordField::layoutValue(k, 8));
    }
    format.zipcodeDash = reader.whole(recordField::zipcodeDash);
    format.zipcodeSpace = reader.number(recordField::zipcodeSpace);
    format.honorific = fields.at(recordField::honorific);
    format.nameSpace = reader.whole(recordField::nameSpace);
    // After a problem the format holds zeros in place of values, so it is dropped here and not
    // returned half read.
    if (!reader.problem().isEmpty()) return fail(reader.problem());
    return {.value = std::move(format)};
}

// Without a comma the whole text is returned, so even a malformed record can be named in a
// message.
QString formatName(const QString& record) {
    return record.section(separator, 0, 0);
}

LabelFormat LabelFormat::parse(const QString& record) {
    OrProblem<LabelFormat> format = read(record);
    if (!format) {
        // Keeps the problem's code and adds the format's name, so that callers can tell which
        // record failed.
        throw Failure(format.problem->code, "label format \"" + formatName(record).toStdString() +
                                                "\" cannot be read: " + format.problem->text);
    }
    return std::move(*format.value);
}

QString LabelFormat::toText() const {
    QStringList out;
    out.reserve(labelFormatFieldCount);
    // The order here must match the recordField positions that read uses, or a saved record would
    // come back with its values exchanged.
    out << name << shortestNumberText(topMargin) << shortestNumberText(leftMargin)
        << shortestNumberText(labelWidth) << shortestNumberText(labelHeight);
    for (const FieldLayout& layout : fields) {
        out << shortestNumberText(layout.x) << shortestNumberText(layout.y)
            << shortestNumberText(layout.width) << shortestNumberText(layout.height)
            << QString::number(layout.alignment) << shortestNumberText(layout.fontSize)
            << boolText(layout.bold) << layout.fontName;
    }
    out << QString::number(zipcodeDash) << shortestNumberText(zipcodeSpace) << honorific
        << QString::number(nameSpace);
    return joinLabelFormat(out);
}

}  // namespace mailora::labels
