#pragma once
// Reads the recipients of a workbook as the print dialog reads them: the sheet and columns its
// headings name (the template's 원본, A to F), rows from 2 to the last data row, through a
// headless LibreOffice.

#include <QString>
#include <vector>

#include "tools/labelprint/recipientsFile.h"

namespace mailora::labelprint {

// Whether the file is a workbook (.xlsx, .ods, .nxl, .xls) rather than a tab-separated list.
bool isWorkbook(const QString& path);

// Throws Failure when LibreOffice cannot start, the file cannot be opened or its headings name no
// recipient list.
std::vector<Recipient> readWorkbookRecipients(const QString& path);

}  // namespace mailora::labelprint
