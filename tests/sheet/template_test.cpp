/*
 * Opens a copy of the template in LibreOffice and reads its layout back through UNO: one sheet of
 * the expected name, a text format down the postcode column, and column widths within plausible
 * limits. Two lambdas do the reading, one for formats and one for widths, both on the same open
 * workbook.
 */
#include <gtest/gtest.h>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include "tests/sheet/calcOffice.h"

namespace mailora::testing {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

TEST(Template, HoldsTheSourceSheetWithSensibleColumnsAndTextPostcodes) {
    auto workbook = inspect(templateCopy());
    Reference<css::sheet::XSpreadsheetDocument> document(workbook->uno(), UNO_QUERY_THROW);
    EXPECT_EQ(document->getSheets()->getElementNames().getLength(), 1);
    auto sheet = workbook->sheet(u"원본");
    ASSERT_TRUE(sheet);

    auto formats =
        Reference<css::util::XNumberFormatsSupplier>(document, UNO_QUERY_THROW)->getNumberFormats();
    // Columns count from 0 and rows from 1 here, so formatOf(2, 500) asks for C500. A cell stores
    // a format key, which the document's format table turns into the code.
    auto formatOf = [&](int column, int row) {
        sal_Int32 key = 0;
        Reference<css::beans::XPropertySet>(sheet->uno()->getCellByPosition(column, row - 1),
                                            UNO_QUERY_THROW)
            ->getPropertyValue("NumberFormat") >>= key;
        rtl::OUString code;
        formats->getByKey(key)->getPropertyValue("FormatString") >>= code;
        return code;
    };
    // Postcodes typed into C keep their leading zero, on every row the list may reach.
    for (int row : {1, 2, 500, 100000}) EXPECT_EQ(formatOf(2, row), "@") << "C" << row;
    // Shows that the text format belongs to C and was not simply given to the whole sheet.
    EXPECT_NE(formatOf(3, 2), "@");

    auto columns =
        Reference<css::table::XColumnRowRange>(sheet->uno(), UNO_QUERY_THROW)->getColumns();
    // UNO gives widths in hundredths of a millimetre: 2500 reads as 25.0.
    auto widthOf = [&](int column) {
        sal_Int32 width = 0;
        Reference<css::beans::XPropertySet>(columns->getByIndex(column), UNO_QUERY_THROW)
            ->getPropertyValue("Width") >>= width;
        return width / 100.0;  // millimetres
    };
    for (int column = 0; column < 7; ++column) {
        EXPECT_GE(widthOf(column), 15.0) << column;
        EXPECT_LE(widthOf(column), 130.0) << column;
    }
    EXPECT_GT(widthOf(3), 2 * widthOf(0)) << "the address column is the widest";
    EXPECT_GT(widthOf(3), widthOf(4));
}

}  // namespace
}  // namespace mailora::testing
