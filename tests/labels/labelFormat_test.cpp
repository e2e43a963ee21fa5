/*
 * Checks the text records that describe label sheets: the built-in ones are parsed, compared with
 * a separate table and written back, and damaged ones must be refused with a reason. Two ways of
 * reading numbers are kept apart: typed values take the number they begin with and otherwise give
 * 0, while stored fields must be a number as a whole or give nothing. Damaged records are tried
 * through read, which returns the problem, and through parse, which throws it. A format's name is
 * data too, as its columns and rows are read from it.
 */
#include <gtest/gtest.h>

#include "base/failure.h"
#include "labels/builtInLabelFormats.h"
#include "labels/labelFormat.h"
#include "labels/labelNumbers.h"
#include "tests/labels/labelTestSupport.h"

namespace mailora::testing {
using namespace mailora::labels;
namespace {

// Units differ between members: top and left are millimetres, the label's size and the field boxes
// are twips, 1440 to the inch, and font sizes are points. A width of 5610 twips is about 99 mm.
struct ExpectedFormat {
    const char* name;
    float top, left, width, height;
    int dash;
    float spacing;
    const char* honorific;
    int nameSpace;
    // The order of the six entries matters, because the test compares them by index: first
    // address, second address, name, title, postcode, memo. An align of 1 puts the text at the
    // right edge of its box, as for the name and the memo.
    struct Field {
        float x, y, w, h;
        int align;
        float size;
        bool bold;
        const char* face;
    } fields[labelFieldCount];
};

// The built-in formats as the field-by-field tables give them.
const ExpectedFormat expectedFormats[] = {
    {"2×6 (12매용)",
     5,
     1,
     5610,
     2544,
     1,
     0.5f,
     " 귀하",
     1,
     {{495, 525, 4860, 510, 0, 9.75f, false, "맑은 고딕"},
      {502, 1095, 4845, 270, 0, 9.75f, false, "새굴림"},
      {502, 1380, 2415, 375, 1, 14.25f, false, "맑은 고딕"},
      {3022, 1470, 2355, 255, 0, 11.25f, false, "새굴림"},
      {3067, 1920, 2025, 360, 0, 14.25f, false, "Arial"},
      {2872, 135, 2445, 240, 1, 9.75f, false, "굴림체"}}},
    {"2×7 (14매용)",
     9,
     1,
     5610,
     2152,
     1,
     0.4f,
     " 귀하",
     1,
     {{450, 390, 4845, 450, 0, 9.75f, false, "맑은 고딕"},
      {457, 915, 4860, 315, 0, 9.75f, false, "맑은 고딕"},
      {457, 1245, 2640, 300, 1, 14.25f, true, "돋움"},
      {3247, 1275, 2085, 330, 0, 9.75f, false, "맑은 고딕"},
      {2932, 1680, 2370, 315, 0, 14.25f, false, "Arial"},
      {2827, 105, 2430, 255, 1, 9.75f, true, "굴림체"}}},
    {"2×8 (16매용)",
     9,
     1,
     5610,
     1912,
     1,
     0.5f,
     " 귀하",
     1,
     {{450, 345, 4770, 450, 0, 9.75f, false, "굴림체"},
      {457, 795, 4770, 330, 0, 9.75f, false, "굴림체"},
      {457, 1110, 2505, 300, 1, 14.25f, true, "굴림체"},
      {3067, 1170, 2010, 285, 0, 9.75f, false, "굴림체"},
      {3127, 1500, 2190, 330, 0, 14.25f, false, "Arial"},
      {3127, 90, 2100, 240, 1, 9.75f, true, "굴림체"}}},
    {"3×8 (24매용)",
     12.5f,
     0.4f,
     3780,
     1930,
     1,
     0.7f,
     " 귀하",
     1,
     {{300, 330, 3270, 420, 0, 9.75f, false, "굴림체"},
      {307, 825, 3330, 240, 0, 9.75f, false, "굴림체"},
      {307, 1065, 2010, 300, 1, 14.25f, true, "굴림체"},
      {2362, 1140, 1155, 285, 0, 9.75f, false, "굴림체"},
      {1747, 1455, 1815, 330, 0, 15.75f, true, "굴림체"},
      {637, 60, 2835, 270, 1, 9.75f, true, "굴림체"}}},
};

TEST(LabelFormat, BuiltInRecordsHoldTheTabulatedValuesAndWriteBackUnchanged) {
    const auto& records = builtInLabelFormats();
    for (int i = 0; i < builtInFormatCount; ++i) {
        SCOPED_TRACE(i);
        const ExpectedFormat& e = expectedFormats[i];
        // A record has 57 fields: five leading values, six layouts of eight values each, and four
        // closing values, 5 + 48 + 4.
        EXPECT_EQ(splitLabelFormat(records[i]).size(), labelFormatFieldCount);
        const LabelFormat f = LabelFormat::parse(records[i]);
        EXPECT_EQ(f.name, u(e.name));
        // Floats can be compared exactly here, since both sides are the single-precision value
        // nearest to the same short decimal.
        EXPECT_EQ(f.topMargin, e.top);
        EXPECT_EQ(f.leftMargin, e.left);
        EXPECT_EQ(f.labelWidth, e.width);
        EXPECT_EQ(f.labelHeight, e.height);
        EXPECT_EQ(f.zipcodeDash, e.dash);
        EXPECT_EQ(f.zipcodeSpace, e.spacing);
        EXPECT_EQ(f.honorific, u(e.honorific));
        EXPECT_EQ(f.nameSpace, e.nameSpace);
        for (int k = 0; k < labelFieldCount; ++k) {
            const auto& ef = e.fields[k];
            EXPECT_EQ(f.fields[k],
                      (FieldLayout{ef.x, ef.y, ef.w, ef.h, ef.align, ef.size, ef.bold, u(ef.face)}))
                << "field " << k;
        }
        // Writing back must give the identical text, which depends on numbers being written in
        // their shortest form and on no field being dropped or reordered.
        EXPECT_EQ(f.toText(), records[i]);
        // In 2×6 (12매용) the sheet's label count starts at index 5, so mid(5) begins with 12, which
        // must equal 2 × 6. This position holds only while columns and rows have one digit each.
        EXPECT_EQ(formatColumns(f.name) * formatRows(f.name), leadingValue(f.name.mid(5)));
        EXPECT_TRUE(validFormatName(f.name));
    }
}

TEST(LabelFormat, NumbersAreWrittenInTheirShortestSinglePrecisionForm) {
    // The shortest text that reads back as the same float is wanted: the single-precision sum of
    // 0.1 and 0.2 gives 0.3, while a third needs eight digits. Large values appear without an
    // exponent, which strictNumber would refuse, and negative zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {5610, "5610"}, {9.75f, "9.75"}, {0.5f, "0.5"},        {0.4f, "0.4"},
        {0.7f, "0.7"},  {12.5f, "12.5"}, {56.7f, "56.7"},      {1e10f, "10000000000"},
        {-0.0f, "0"},   {-2.5f, "-2.5"}, {0.1f + 0.2f, "0.3"}, {1.0f / 3, "0.33333334"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(shortestNumberText(value), QString(text)) << text;
}

TEST(LabelFormat, TypedValuesReadTheirLeadingNumber) {
    // Reading stops at the first character that cannot continue the number, as at the second point
    // of 1.2.3, but blanks are skipped even between digits, so "1 2" is 12. Text without a number
    // gives 0, which a caller cannot tell from a typed 0.
    const std::pair<const char*, double> cases[] = {
        {"5", 5},   {"12.5", 12.5}, {" 9mm", 9},    {"abc", 0},  {"", 0},
        {"-3", -3}, {"1 2", 12},    {"1.2.3", 1.2}, {".5", 0.5}, {"+7", 7},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(leadingValue(QString(text)), value) << text;
}

TEST(LabelFormat, StoredFieldsReadOnlyWhenTheWholeFieldIsANumber) {
    EXPECT_EQ(strictNumber(" 12.5 "), 12.5f);
    EXPECT_EQ(strictNumber("5."), 5.0f);
    EXPECT_EQ(strictNumber(".5"), 0.5f);
    EXPECT_EQ(strictNumber("-3"), -3.0f);
    // Blanks around a number are allowed, but not a unit, a decimal comma or an exponent. The long
    // row of nines is well formed and still refused, because it exceeds the largest float, about
    // 3.4e38.
    for (const char* bad : {"", " ", "5mm", "1,5", "1e3", "abc", "1.2.3",
                            "99999999999999999999999999999999999999999"})
        EXPECT_FALSE(strictNumber(bad).has_value()) << bad;
}

TEST(LabelFormat, RecordsThatCannotBeReadSayWhy) {
    const QString good = builtInLabelFormats()[0];
    QStringList fields = splitLabelFormat(good);

    QStringList shortRecord = fields.mid(0, 56);
    QStringList longRecord = fields;
    longRecord << QStringLiteral("extra");
    QStringList badNumber = fields;
    badNumber[recordField::layoutValue(LabelField::Zipcode, 1)] = QStringLiteral("abc");
    QStringList hugeWhole = fields;
    // Too large for a 32-bit integer. Cut down to 32 bits it would turn into 1410065413 and pass
    // for a real value, so the range has to be checked before the conversion.
    hugeWhole[recordField::zipcodeDash] = QStringLiteral("10000000005");
    QStringList hugeAlignment = fields;
    hugeAlignment[recordField::layoutValue(LabelField::Memo, 5)] = QStringLiteral("-3000000000");
    QStringList badBold = fields;
    badBold[recordField::layoutValue(LabelField::Name, 7)] = QStringLiteral("Yes");

    // The reasons number fields from 0. Five values come before the layouts, each of eight: the
    // postcode's first value is 5 + 4 × 8 = 37, the memo's alignment 5 + 5 × 8 + 4 = 49, the
    // name's bold flag 5 + 2 × 8 + 6 = 27. The dash follows the layouts at 5 + 48 = 53.
    const std::pair<QStringList, const char*> cases[] = {
        {shortRecord, "56 fields"}, {longRecord, "58 fields"},   {badNumber, "field 37"},
        {hugeWhole, "field 53"},    {hugeAlignment, "field 49"}, {badBold, "field 27"}};
    for (const auto& [record, why] : cases) {
        const OrProblem<LabelFormat> read = LabelFormat::read(joinLabelFormat(record));
        EXPECT_FALSE(read.value.has_value()) << why;
        ASSERT_TRUE(read.problem.has_value()) << why;
        EXPECT_EQ(read.problem->code, failure::badFileFormat) << why;
        EXPECT_NE(read.problem->text.find(why), std::string::npos) << read.problem->text;
    }
    // The shortened record lacks only its last field, so the format's name can still be read, and
    // the thrown description must contain it to show which record is damaged.
    try {
        LabelFormat::parse(joinLabelFormat(shortRecord));
        FAIL() << "a short record was read";
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), failure::badFileFormat);
        EXPECT_NE(f.description().find("2×6 (12매용)"), std::string::npos);
    }
}

TEST(LabelFormat, NamesGiveColumnsAndRows) {
    EXPECT_EQ(formatColumns(u("2×8 (16매용)")), 2);
    EXPECT_EQ(formatRows(u("2×8 (16매용)")), 8);
    EXPECT_EQ(formatColumns(u("x")), 0);
    EXPECT_EQ(formatRows(u("2×")), 0);
    EXPECT_TRUE(validFormatName(u("4×6 (24매용)")));
    // 2x8 is written with the letter x instead of the sign ×, 0×8 and 2×0 describe sheets without
    // labels, and 5×5 is well formed but outside the grids accepted.
    for (const char* bad : {"5×5 (25매용)", "2x8 (16매용)", "0×8", "2×0", "A×B", "2"})
        EXPECT_FALSE(validFormatName(u(bad))) << bad;
}

}  // namespace
}  // namespace mailora::testing
