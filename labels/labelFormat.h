#pragma once
// One label sheet layout, the comma-separated record of 57 fields that the format table, the
// registry and the layout editor pass around, and its reading into typed values.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "base/problem.h"
#include "labels/fieldLayout.h"
#include "labels/labelField.h"

namespace mailora::labels {

inline constexpr int labelFormatFieldCount = 57;
// Labels one page can hold; a format's columns × rows must not exceed it.
inline constexpr int labelSlotCount = 24;

// Record positions of the values outside the field layouts.
namespace recordField {
inline constexpr int name = 0;
inline constexpr int topMargin = 1;
inline constexpr int leftMargin = 2;
inline constexpr int labelWidth = 3;
inline constexpr int labelHeight = 4;
inline constexpr int zipcodeDash = 53;
inline constexpr int zipcodeSpace = 54;
inline constexpr int honorific = 55;
inline constexpr int nameSpace = 56;
// Position of value 1..8 (x, y, width, height, alignment, size, bold, face) of a field's layout.
constexpr int layoutValue(int field, int value) {
    return 5 + 8 * field + (value - 1);
}
}  // namespace recordField

// The record's fields, no quoting: a field never holds a comma.
QStringList splitLabelFormat(const QString& record);
QString joinLabelFormat(const QStringList& fields);

// The format's name: the record's first field.
QString formatName(const QString& record);

// Column and row counts from a format name "C×R (N매용)": its first and third characters, the
// rows with the fourth too when that is a digit (a sheet of 2×11 labels).
int formatColumns(const QString& nameOrRecord);
int formatRows(const QString& nameOrRecord);

// The typed values of one record.
struct LabelFormat {
    QString name;
    float topMargin = 0;    // millimetres
    float leftMargin = 0;   // millimetres
    float labelWidth = 0;   // twips, the column pitch
    float labelHeight = 0;  // twips, the row pitch
    std::array<FieldLayout, labelFieldCount> fields;
    int zipcodeDash = 0;
    float zipcodeSpace = 0;
    QString honorific;
    int nameSpace = 0;

    // The values of a record, or why it cannot be read (badFileFormat): a field count other than
    // 57, a numeric field that is not a number, a bold value other than "True"/"False".
    static OrProblem<LabelFormat> read(const QString& record);
    // As read, but a record that cannot be read throws Failure(badFileFormat).
    static LabelFormat parse(const QString& record);

    // The record text, every number in its shortest single-precision form.
    QString toText() const;

    bool operator==(const LabelFormat&) const = default;
};

// Whether a name follows "C×R …" with 1..9 columns and rows and at most labelSlotCount labels.
bool validFormatName(const QString& name);

}  // namespace mailora::labels
