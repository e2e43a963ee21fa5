#pragma once
// Reads the recipients of a workbook as the print dialog reads them: sheet "원본", columns A to F
// of the rows from 2 to the last data row, through a headless LibreOffice.

#include <QString>
#include <vector>

#include "recipientsFile.h"

namespace mailora::labelprint {

// Whether the file is a workbook (.xlsx, .ods, .nxl) rather than a tab-separated list.
bool isWorkbook(const QString& path);

// Throws Failure when LibreOffice cannot start, the file cannot be opened or has no sheet "원본".
std::vector<Recipient> readWorkbookRecipients(const QString& path);

}  // namespace mailora::labelprint
