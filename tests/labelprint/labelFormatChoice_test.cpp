/*
 * Fills an engine state with the label formats, lets chooseLabelFormat change it by the text given
 * to -f, and reads the outcome back from the state. A text that cannot be resolved must throw
 * Failure. Formats kept in the registry are read when a state is initialised, so a stored one has
 * to be written before that step. The list of formats is checked against the same product table
 * the choice draws on.
 */
#include <gtest/gtest.h>

#include <QString>

#include "base/failure.h"
#include "labels/initialiseLabelFormats.h"
#include "labels/labelFormat.h"
#include "labels/labelProducts.h"
#include "labels/labelTexts.h"
#include "store/registry.h"
#include "tests/support/configFolderScope.h"
#include "tools/labelprint/labelFormatChoice.h"

// Which format -f chooses: slots, products by their number, stored formats made of a product,
// names; and the list of them all.

namespace mailora::testing {
using namespace mailora::labels;
namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

class LabelFormatChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override { initialiseLabelFormats(state); }
    // Taken from the active record of the state, so it shows what was really chosen and not what
    // was asked for.
    QString activeName() const { return formatName(activeRecord(state)); }

    ConfigFolderScope config;
    LabelEngineState state;
};

TEST_F(LabelFormatChoiceTest, ProductNumbersChooseTheirProduct) {
    struct Case {
        const char* format;
        const char* name;
        int columns, rows;
    };
    // A product is found with or without its maker's prefix and in lower case too, while "3" is a
    // slot and gives 3×8. The cases share one state, so each choice must fully replace the grid of
    // the one before.
    const Case cases[] = {
        {"LS-3108", "2×7 폼텍 LS-3108", 2, 7},
        {"3108", "2×7 폼텍 LS-3108", 2, 7},
        {"폼텍3108", "2×7 폼텍 LS-3108", 2, 7},
        {"V3230", "2×7 애니라벨 V3230", 2, 7},
        {"v3340", "3×8 애니라벨 V3340", 3, 8},
        {"LS-3219", "2×11 폼텍 LS-3219", 2, 11},
        {"2×8", "2×8 (16매용)", 2, 8},
        {"3", "3×8 (24매용)", 3, 8},
        {"", "2×6 (12매용)", 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        labelprint::chooseLabelFormat(state, u(c.format));
        EXPECT_EQ(activeName(), u(c.name));
        EXPECT_EQ(state.columns, c.columns);
        EXPECT_EQ(state.rows, c.rows);
    }
}

TEST_F(LabelFormatChoiceTest, NumbersThatNameNoneOrSeveralOrAnUnknownLayoutAreRefused) {
    // LS-3100 is in the product table, but its layout is not known, so it is refused like LS-9999.
    // The list below still shows it.
    for (const char* format : {"3130", "LS-3100", "V3410", "12", "9", "5×5", "LS-9999"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(labelprint::chooseLabelFormat(state, u(format)), Failure);
    }
}

TEST_F(LabelFormatChoiceTest, AStoredFormatMadeOfAProductIsChosenByItsNumber) {
    const LabelProduct& p = *findLabelProducts(QStringLiteral("V3230")).front();
    QStringList fields = splitLabelFormat(productFormatRecord(p, productGeometry(p)));
    // 16 differs from both margins of the product itself, 15.15 and 5.94, so reading 16 back
    // proves that the stored record was used and not the table.
    fields[recordField::topMargin] = QStringLiteral("16");
    regWriteValue(RegRoot::currentUser, labelRegistryKey, QStringLiteral("4"),
                  joinLabelFormat(fields));
    // A second state is needed because SetUp filled the fixture's own before the registry value
    // was written.
    LabelEngineState stored;
    initialiseLabelFormats(stored);
    labelprint::chooseLabelFormat(stored, QStringLiteral("V3230"));
    // The number 4 is the name of the registry value written above: the stored format wins over
    // the bare product.
    EXPECT_EQ(stored.ActiveLabelFormat, 4);
    EXPECT_EQ(LabelFormat::parse(activeRecord(stored)).topMargin, 16);
}

TEST_F(LabelFormatChoiceTest, TheListNamesEveryFormatAndProductWithItsGrid) {
    const QStringList lines = labelprint::formatListLines(state);
    // Four format lines and one for each product, those without a known layout included. The cast
    // is there because Qt's size is signed.
    EXPECT_EQ(static_cast<size_t>(lines.size()), 4 + labelProductTable().size());
    EXPECT_TRUE(lines.contains(u("1  2×7 (14매용)  2×7  98.94×37.95 mm")))
        << lines[1].toStdString();
    EXPECT_TRUE(
        lines.contains(u("LS-3108  폼텍 LS-3108 · 14칸 · 99.1×38.1  2×7  margins 13.8/4.7 mm")));
    EXPECT_TRUE(lines.contains(
        u("V3230  애니라벨 V3230 · 14칸 · 99.06×38.1  2×7  margins 15.15/5.94 mm centred: 여백 "
          "확인 필요")));
    EXPECT_TRUE(lines.contains(
        u("LS-3100  폼텍 LS-3100 · 38.1×21.2  layout not known: cannot be printed on")));
}

}  // namespace
}  // namespace mailora::testing
