/*
 * Checks the catalogue of label sheets at three depths: its rows against a tab-separated list read
 * at run time, the geometry and format record computed from a row, and the texts the print engine
 * draws with that record. A row found by number becomes a LabelSheetGeometry, then a record
 * string, which is parsed back into a LabelFormat. Geometry margins are in millimetres, but
 * pitches and label sizes are in twips, 56.7 to the millimetre. Drawing tests share one
 * LabelEngineState between the engine and the chosen format, fill the slots, print, and then
 * inspect the recorded page.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "labels/builtInLabelFormats.h"
#include "labels/imageSurface.h"
#include "labels/keptProductMargins.h"
#include "labels/labelFormat.h"
#include "labels/labelProducts.h"
#include "labels/labelTexts.h"
#include "labels/qcPrinter.h"
#include "labels/recordingSurface.h"
#include "tests/labels/labelTestSupport.h"

// The catalogue of label sheets by product number: the generated table against the shared list,
// the conflicts resolved to the maker-derived values, the products' formats and their search.

namespace mailora::testing {
using namespace mailora::labels;
namespace {

// A4 in twips, 1440 to the inch: 210 / 25.4 × 1440 = 11905.5, rounded to 11906, and 297 mm
// likewise gives 16838.
constexpr double a4Width = 11906;
constexpr double a4Height = 16838;

// Returns the table's own row, not a copy, so tests may compare its address. An unknown number
// throws, which fails the test instead of checking a wrong row.
const LabelProduct& product(const char* number) {
    for (const LabelProduct& p : labelProductTable())
        if (QString::fromUtf8(p.number) == QString::fromUtf8(number)) return p;
    throw std::runtime_error(std::string("no product ") + number);
}

// Keeps the order of the results, so comparing two lists also checks their ranking.
QStringList numbers(const std::vector<const LabelProduct*>& products) {
    QStringList out;
    for (const LabelProduct* p : products) out << QString::fromUtf8(p->number);
    return out;
}

double stated(const QString& field) {
    return field.trimmed().isEmpty() ? unstated : field.toDouble();
}

TEST(LabelProductTable, EveryProductOfTheSharedListIsInTheTableWithItsValues) {
    QFile file(QStringLiteral(MAILORA_LABEL_SHEETS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The heading goes by position, so it must be removed before the blank lines are. The final
    // newline leaves an empty last entry, which would make the count one too high.
    lines.removeFirst();
    lines.removeAll(QString());
    // Stops here on a mismatch, since the loop uses the list's index on the table. Rows are
    // compared by position, so the table must keep the list's order.
    ASSERT_EQ(static_cast<size_t>(lines.size()), labelProductTable().size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char('\t'));
        // Must hold before f[11] is read below.
        ASSERT_EQ(f.size(), 12) << i;
        const LabelProduct& p = labelProductTable()[i];
        SCOPED_TRACE(p.number);
        EXPECT_EQ(QString::fromUtf8(p.number), f[1]);
        EXPECT_TRUE(f[0].contains(QString::fromUtf8(p.maker)));
        // toInt gives 0 for an empty field, so a product without a stated count has to hold 0 in
        // the table.
        EXPECT_EQ(p.columns, f[2].toInt());
        EXPECT_EQ(p.rows, f[3].toInt());
        EXPECT_DOUBLE_EQ(p.width, f[4].toDouble());
        EXPECT_DOUBLE_EQ(p.height, f[5].toDouble());
        // Absent values compare equal only because unstated equals itself; a NaN in its place
        // would fail each such row.
        EXPECT_DOUBLE_EQ(p.top, stated(f[6]));
        EXPECT_DOUBLE_EQ(p.left, stated(f[7]));
        EXPECT_DOUBLE_EQ(p.columnPitch, stated(f[8]));
        EXPECT_DOUBLE_EQ(p.rowPitch, stated(f[9]));
        // a source note of a conflict or a differing value is carried into the tooltip
        const bool differs = f[11].contains(QStringLiteral("CONFLICT")) ||
                             f[11].contains(QStringLiteral("differs")) ||
                             f[11].contains(QStringLiteral(" but "));
        // Checked in both directions: a noted conflict needs a text, and a text needs a noted
        // conflict. otherValues is dereferenced, so it must not be null.
        EXPECT_EQ(differs, *p.otherValues != 0) << p.otherValues;
    }
}

TEST(LabelProductTable, ConflictsKeepTheMakerDerivedValueAndNameTheOther) {
    struct Case {
        const char* number;
        double width, height, top, left;
        const char* other;
    };
    // Each entry looks for one fragment of otherValues, so a product with two conflicting margins
    // takes two entries with the same numbers.
    const Case cases[] = {
        {"LS-3108", 99.1, 38.1, 13.8, 4.7, "위쪽 여백 15.15 mm"},
        {"LS-3108", 99.1, 38.1, 13.8, 4.7, "왼쪽 여백 5.0 mm"},
        {"LS-3120", 200, 139.75, 7, 5, "크기 199.9×143.51 mm"},
        {"LS-3203", 200, 93, 9, 5, "크기 191.5×91 mm"},
        {"LS-3212", 100, 45, 10, 3.72, "크기 100×46.4 mm"},
        {"LS-3218", 63.5, 45, 10, 7.25, "크기 63.5×46.5 mm"},
        {"LS-3106", 64, 33.9, 12.5, 6.5, "높이 34 mm"},
        {"V3310", 63.5, 71.98, unstated, unstated, "24칸, 크기 63.5×33.9 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const LabelProduct& p = product(c.number);
        EXPECT_DOUBLE_EQ(p.width, c.width);
        EXPECT_DOUBLE_EQ(p.height, c.height);
        EXPECT_DOUBLE_EQ(p.top, c.top);
        EXPECT_DOUBLE_EQ(p.left, c.left);
        EXPECT_TRUE(QString::fromUtf8(p.otherValues).contains(u(c.other))) << p.otherValues;
    }
    // A product without a conflict holds an empty string; a null pointer would not compare equal
    // here.
    EXPECT_STREQ(product("LS-3107").otherValues, "");
}

TEST(LabelProducts, StatedMarginsAndPitchPlaceTheGridElseItIsCentred) {
    const LabelSheetGeometry ls3108 = productGeometry(product("LS-3108"));
    EXPECT_TRUE(productMarginsStated(product("LS-3108")));
    EXPECT_DOUBLE_EQ(ls3108.topMargin, 13.8);
    EXPECT_DOUBLE_EQ(ls3108.leftMargin, 4.7);
    // Pitches are rounded to whole twips: 101.6 × 56.7 = 5760.72 becomes 5761. The label width
    // below stays unrounded at 5618.97, so about 142 twips, 2.5 mm, separate two columns.
    EXPECT_DOUBLE_EQ(ls3108.columnPitch, std::round(101.6 * 56.7));
    EXPECT_DOUBLE_EQ(ls3108.rowPitch, std::round(38.1 * 56.7));
    EXPECT_DOUBLE_EQ(ls3108.labelWidth, 99.1 * 56.7);

    // no margins or pitch stated: the labels touch, the grid stands in the middle of A4
    const LabelSheetGeometry v3230 = productGeometry(product("V3230"));
    EXPECT_FALSE(productMarginsStated(product("V3230")));
    EXPECT_DOUBLE_EQ(v3230.leftMargin, 5.94);  // (210 − 2 × 99.06) / 2
    EXPECT_DOUBLE_EQ(v3230.topMargin, 15.15);  // (297 − 7 × 38.1) / 2
    // Without a stated pitch the label's own width serves: 99.06 × 56.7 = 5616.7, rounded to 5617.
    EXPECT_DOUBLE_EQ(v3230.columnPitch, std::round(99.06 * 56.7));

    // a single column needs no column pitch
    EXPECT_TRUE(productMarginsStated(product("LS-3620")));

    // Margins passed in replace the centred 15.15 and 5.94. The top margin comes first in the
    // braces.
    const LabelSheetGeometry kept = productGeometry(product("V3230"), ProductMargins{14.5, 6});
    EXPECT_DOUBLE_EQ(kept.topMargin, 14.5);
    EXPECT_DOUBLE_EQ(kept.leftMargin, 6);
}

TEST(LabelProducts, FieldsComeFromTheBuiltInFormatClosestInLabelSize) {
    // The result is an index into builtInLabelFormats(), as its use for twoBySeven below shows.
    EXPECT_EQ(closestBuiltInFormat(product("LS-3108")), 1);  // 99.1 × 38.1 → 2×7
    EXPECT_EQ(closestBuiltInFormat(product("LS-3105")), 3);  // 63.5 × 38.1 → 3×8
    EXPECT_EQ(closestBuiltInFormat(product("LS-3107")), 2);  // 99.1 × 33.9 → 2×8
    EXPECT_EQ(closestBuiltInFormat(product("LS-3212")), 0);  // 100 × 45 → 2×6

    const LabelFormat twoBySeven = LabelFormat::parse(builtInLabelFormats()[1]);
    const LabelProduct& p = product("LS-3108");
    const LabelSheetGeometry geometry = productGeometry(p);
    const LabelFormat format = LabelFormat::parse(productFormatRecord(p, geometry));
    EXPECT_EQ(format.name, u("2×7 폼텍 LS-3108"));
    EXPECT_FLOAT_EQ(format.topMargin, 13.8f);
    // The two widths differ in meaning: labelWidth of a record is the pitch, while labelWidth of
    // the geometry is the label itself. Scaling the fields by the record's width would stretch
    // them into the gap between labels.
    EXPECT_FLOAT_EQ(format.labelWidth, 5761);  // the pitch, 101.6 mm
    // the label's own size, 99.1 × 38.1 mm, over the built-in one's
    const double sx = geometry.labelWidth / twoBySeven.labelWidth;
    const double sy = geometry.labelHeight / twoBySeven.labelHeight;
    // Positions and widths are scaled and rounded to whole twips; font name and alignment are
    // taken over as they are.
    for (int k = 0; k < labelFieldCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(format.fields[k].x, std::round(twoBySeven.fields[k].x * sx));
        EXPECT_FLOAT_EQ(format.fields[k].y, std::round(twoBySeven.fields[k].y * sy));
        EXPECT_FLOAT_EQ(format.fields[k].width, std::round(twoBySeven.fields[k].width * sx));
        EXPECT_EQ(format.fields[k].fontName, twoBySeven.fields[k].fontName);
        EXPECT_EQ(format.fields[k].alignment, twoBySeven.fields[k].alignment);
    }
    EXPECT_EQ(format.honorific, twoBySeven.honorific);
    EXPECT_FLOAT_EQ(format.zipcodeSpace, twoBySeven.zipcodeSpace);
}

// The longest texts of the example list (examples/makeRecipients.py): its longest address,
// detail, name with title and memo, and a postcode with its dash.
void fillLongestLabel(qcPrinter& engine, int slot) {
    // Six texts go into each slot, and the drawing test counts on that number as its minimum per
    // label.
    engine.Addr1(slot, u("서울 서대문구 북가좌동 317-12 동화빌라"));
    engine.Addr2(slot, u("강남파이낸스센터 20층"));
    engine.Name(slot, u("김민준"));
    engine.Honor(slot, u("부장"));
    engine.Zipcode(slot, u("123-456"));
    engine.Memo(slot, u("지번: 서비스가 모름, 두 번째 검색"));
}

TEST(LabelProducts, EveryFieldOfEveryProductStaysInsideItsLabelAtTheLongestAddress) {
    ConfigFolderScope config;
    int printable = 0;
    for (const LabelProduct& p : labelProductTable()) {
        if (!printableProduct(p)) continue;
        // Counted so that a filter that skips too many products shows up at the end instead of
        // passing with nothing checked.
        ++printable;
        SCOPED_TRACE(p.number);
        const LabelSheetGeometry geometry = productGeometry(p);
        const QString record = productFormatRecord(p, geometry);
        const LabelFormat format = LabelFormat::parse(record);
        ASSERT_TRUE(validFormatName(format.name));
        EXPECT_EQ(formatColumns(format.name), p.columns);
        EXPECT_EQ(formatRows(format.name), p.rows);
        for (const FieldLayout& f : format.fields) {
            EXPECT_GE(f.x, 0);
            EXPECT_GE(f.y, 0);
            // The half twip allows for rounding: a field ending at 5619 still fits a label 5618.97
            // wide.
            EXPECT_LE(f.x + f.width, geometry.labelWidth + 0.5);
            EXPECT_LE(f.y + f.height, geometry.labelHeight + 0.5);
        }

        // A new state and page for each product, so cut slots and texts of one sheet cannot count
        // for the next.
        LabelEngineState state;
        RecordingSurface page(a4Width, a4Height);
        qcPrinter engine(state, page);
        // The record reaches the engine through the state they share.
        selectProductFormat(state, record);
        // The dash and the name spacing both lengthen their texts, so the check covers the wider
        // case.
        engine.ZipcodeDash(1);
        engine.ZipcodeSpace(format.zipcodeSpace);
        engine.Hoching(format.honorific);
        engine.NameSpace(1);
        const int labels = p.columns * p.rows;
        for (int slot = 1; slot <= labels; ++slot) fillLongestLabel(engine, slot);
        // Slots are filled before this call; cutSlots and the recorded texts are read after it.
        engine.ExcutePrint();
        EXPECT_TRUE(state.cutSlots.empty()) << state.cutSlots.size() << " labels cut";

        // every text of every label stands inside that label's own rectangle
        int texts = 0;
        for (const auto& t : page.texts()) {
            if (t.y < geometry.topMargin * twipsPerMm - 1) continue;  // the page header
            // Widths and heights are measured at the page's current font size, so the size this
            // text was drawn with has to be set first.
            page.setFontSize(t.fontSize);
            const double right = t.x + page.textWidth(t.text.trimmed());
            const double bottom = t.y + page.textHeight(t.text);
            const double dx = t.x - geometry.leftMargin * twipsPerMm;
            const double dy = t.y - geometry.topMargin * twipsPerMm;
            // Finds the label a text starts in. With a pitch of 5761, dx = 6000 gives 1.04 and so
            // column 1. A text starting in the gap, at dx = 5700, counts for column 0 and then
            // fails the right-edge check.
            const int c = static_cast<int>(std::floor(dx / geometry.columnPitch));
            const int r = static_cast<int>(std::floor(dy / geometry.rowPitch));
            const double x0 = geometry.leftMargin * twipsPerMm + c * geometry.columnPitch;
            const double y0 = geometry.topMargin * twipsPerMm + r * geometry.rowPitch;
            EXPECT_LE(right, x0 + geometry.labelWidth + 0.5) << t.text.toStdString();
            EXPECT_LE(bottom, y0 + geometry.labelHeight + 0.5) << t.text.toStdString();
            ++texts;
        }
        // A lower bound, as a wrapped text is recorded in several pieces. It also proves that the
        // loop did check texts.
        EXPECT_GE(texts, labels * 6);
    }
    EXPECT_EQ(printable, 34);
}

TEST(LabelProducts, ProductNumbersAreFoundAsPeopleTypeThem) {
    struct Case {
        const char* query;
        QStringList found;
    };
    // Case, blanks and the dash do not matter, and the letters before the digits may be missing.
    // The digits must be complete: "31" finds nothing. A maker's name narrows the result, so one
    // number shared by two makers gives one product, and a number the named maker lacks gives
    // none.
    const Case cases[] = {
        {"3108", {"LS-3108"}},
        {"LS-3108", {"LS-3108"}},
        {"ls3108", {"LS-3108"}},
        {"폼텍3108", {"LS-3108"}},
        {"폼텍 LS-3108", {"LS-3108"}},
        {"V3230", {"V3230"}},
        {"v 3230", {"V3230"}},
        {"애니라벨 3230", {"V3230"}},
        {"3230", {"V3230"}},
        {"3130", {"LS-3130", "V3130"}},
        {"애니라벨3130", {"V3130"}},
        {"폼텍 V3230", {}},
        {"31", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(numbers(findLabelProducts(u(c.query))), c.found);
    }
    // a search by part of the number: the products it names exactly first
    const QStringList v32 = numbers(searchLabelProducts(QStringLiteral("V32")));
    EXPECT_EQ(v32, (QStringList{"V3240", "V3230", "V3260", "V3270", "V3250", "V3220", "V3210"}));
    // Pins the first two results only; products that merely contain the digits may follow.
    EXPECT_EQ(numbers(searchLabelProducts(QStringLiteral("3130"))).mid(0, 2),
              (QStringList{"LS-3130", "V3130"}));
    // An empty search lists the whole table, whereas findLabelProducts returns nothing for an
    // empty query.
    EXPECT_EQ(searchLabelProducts(QString()).size(), labelProductTable().size());
}

TEST(LabelProducts, ListTextsAndFormatNames) {
    EXPECT_EQ(productListText(product("LS-3108")), u("폼텍 LS-3108 · 14칸 · 99.1×38.1"));
    EXPECT_EQ(productListText(product("V3340")), u("애니라벨 V3340 · 24칸 · 64×33.86"));
    // A product without a label count leaves that part out of its text, and it cannot be printed.
    EXPECT_EQ(productListText(product("LS-3100")), u("폼텍 LS-3100 · 38.1×21.2"));
    EXPECT_FALSE(printableProduct(product("LS-3100")));
    EXPECT_EQ(productFormatName(product("LS-3219")), u("2×11 폼텍 LS-3219"));
    // Compares addresses: the lookup must return the table's own row, and null for a name without
    // a product number.
    EXPECT_EQ(productOfFormatName(u("2×11 폼텍 LS-3219")), &product("LS-3219"));
    EXPECT_EQ(productOfFormatName(u("2×7 (14매용)")), nullptr);
    // two-digit row counts; the built-in names read as before
    EXPECT_EQ(formatRows(u("2×11 폼텍 LS-3219")), 11);
    EXPECT_EQ(formatRows(u("2×6 (12매용)")), 6);
    EXPECT_EQ(formatRows(u("3×8")), 8);
    // formatRows can read two digits, yet this name, which carries no product number, is still
    // refused.
    EXPECT_FALSE(validFormatName(u("3×10 (30매용)")));
}

// Checks that a label filling the sheet is drawn at all, not where its texts stand. The page
// options stay at the state's defaults.
TEST(LabelProducts, AFullSheetLabelEndsAboveTheEnginesBottomAllowance) {
    const LabelProduct& p = product("LS-3130");
    LabelEngineState state;
    RecordingSurface page(a4Width, a4Height);
    qcPrinter engine(state, page);
    selectProductFormat(state, productFormatRecord(p, productGeometry(p)));
    fillLongestLabel(engine, 1);
    engine.ExcutePrint();
    EXPECT_FALSE(page.texts().empty());
}

TEST(LabelProducts, KeptMarginsAreReadBackPerProduct) {
    ConfigFolderScope config;
    EXPECT_FALSE(keptProductMargins(product("V3230")));
    keepProductMargins(product("V3230"), {14.2, 5.5});
    const auto kept = keptProductMargins(product("V3230"));
    ASSERT_TRUE(kept);
    // The margin passes through a float on its way to the store and back. 14.2f is about
    // 14.1999998, too far from the double 14.2 for this comparison; 5.5 is exact in both types.
    EXPECT_DOUBLE_EQ(kept->top, static_cast<double>(14.2f));
    EXPECT_DOUBLE_EQ(kept->left, 5.5);
    EXPECT_FALSE(keptProductMargins(product("V3340")));
    // The record takes the kept margins in place of the centred ones.
    const LabelFormat format = LabelFormat::parse(productRecordWithKeptMargins(product("V3230")));
    EXPECT_FLOAT_EQ(format.topMargin, 14.2f);
    EXPECT_FLOAT_EQ(format.leftMargin, 5.5f);
}

}  // namespace
}  // namespace mailora::testing
