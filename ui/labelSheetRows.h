#pragma once
// Reads the label texts of the source worksheet's rows through the spreadsheet host.

#include "labels/labelPageRows.h"
#include "sheet/sheetHost.h"

namespace mailora::ui {

// Columns A to F of a row as label fields; rows past the worksheet's last row give empty texts.
labels::LabelRowReader sheetLabelRows(SheetHost& host);

}  // namespace mailora::ui
