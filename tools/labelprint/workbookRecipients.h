#pragma once
// Reads the recipients of a workbook or a CSV list as the print dialog reads them: the sheet and
// columns its headings name (the template's 원본, A to F), rows from the one after its heading row
// to the last data row, through a headless LibreOffice.

#include <QString>
#include <vector>

#include "tools/labelprint/recipientsFile.h"

namespace mailora::labelprint {

// Whether the file is a workbook (.xlsx, .ods, .nxl, .xls) or a CSV list read by its headings
// (.csv), rather than a tab-separated list read by position.
bool isWorkbook(const QString& path);

// Throws Failure when LibreOffice cannot start, the file cannot be opened or its headings name no
// recipient list. firstRow, when given, gets the worksheet row of the first recipient.
std::vector<Recipient> readWorkbookRecipients(const QString& path, int* firstRow = nullptr);

}  // namespace mailora::labelprint
