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

// A row's label fields; rows past the worksheet's last row give empty texts.
labels::LabelRowReader sheetLabelRows(SheetHost& host,
                                      const SheetLayout& layout = SheetLayout::templateLayout());
// The same from the given columns; a field without a column (0) stays empty and is not read.
labels::LabelRowReader sheetLabelRows(SheetHost& host, const labels::LabelColumns& columns);

}  // namespace mailora::ui
