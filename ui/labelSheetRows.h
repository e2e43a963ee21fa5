#pragma once
// Reads the label texts of the list's rows through the spreadsheet host, from the columns of the
// list's layout.

#include "labels/labelPageRows.h"
#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"

namespace mailora::ui {

// The layout's columns of the label fields: address, detailed address, name, title, postcode,
// memo (D, E, A, B, C, F in the template).
labels::LabelColumns labelColumnsOf(const SheetLayout& layout);

// A label row's fields. Label rows count as the template's do, the first label being row 2: on a
// list whose headings are in row h, label row r is worksheet row r + h - 1, so rows above the
// headings are never read. Rows past the worksheet's last row give empty texts.
labels::LabelRowReader sheetLabelRows(SheetHost& host,
                                      const SheetLayout& layout = SheetLayout::templateLayout());
// The same from the given columns; a field without a column (0) stays empty and is not read. An
// empty address is read from the fallback column when there is one (the road-name address of a
// list whose address is its lot-number one).
labels::LabelRowReader sheetLabelRows(SheetHost& host, const labels::LabelColumns& columns,
                                      int headingRow = 1, ColumnCode addressFallback = noColumn);

// The last label row of a list whose end row is lastSheetRow: label rows as above.
int labelRowOfSheetRow(int lastSheetRow, const SheetLayout& layout);

}  // namespace mailora::ui
