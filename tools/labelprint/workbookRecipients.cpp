#include "tools/labelprint/workbookRecipients.h"

#include <QFileInfo>

#include "batch/findEndRow.h"
#include "batch/layoutDetection.h"
#include "labels/labelTexts.h"
#include "sheet/bulkScope.h"
#include "sheet/calc/calcHost.h"

namespace mailora::labelprint {

bool isWorkbook(const QString& path) {
    // Only the last extension counts, in any case: "List.XLSX" is a workbook, "list.xlsx.txt" is
    // not.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("xlsx") || suffix == QLatin1String("ods") ||
           suffix == QLatin1String("nxl") || suffix == QLatin1String("xls") ||
           suffix == QLatin1String("csv");
}

std::vector<Recipient> readWorkbookRecipients(const QString& path, int* firstRow) {
    if (!QFileInfo(path).isFile())
        throw Failure(failure::fileNotFound, "cannot read " + path.toStdString());
    calc::CalcHost host;
    host.openWorkbook(std::filesystem::path(path.toStdString()));
    const LayoutDetection detection = detectLayout(host);
    if (!detection.layout) {
        throw Failure(failure::fileNotFound, path.toStdString() +
                                                 " holds no recipient list whose columns its "
                                                 "headings name: " +
                                                 detection.problem);
    }
    const SheetLayout& layout = *detection.layout;
    if (firstRow) *firstRow = layout.firstDataRow();
    // Recipient fields in their order: name, title, postcode, address, detail, memo.
    const ColumnCode columns[] = {layout.name,    layout.title,  layout.postcode,
                                  layout.address, layout.detail, layout.memo};
    std::vector<Recipient> recipients;
    {
        BulkScope bulk(host);
        const int lastRow = findEndRow(host, layout);
        for (int row = layout.firstDataRow(); row <= lastRow; ++row) {
            Recipient recipient;
            for (size_t c = 0; c < recipient.size(); ++c) {
                if (columns[c] == noColumn) continue;
                Text text = host.value({columns[c], row});
                // The lot-number address, or the road-name one where it is empty.
                if (columns[c] == layout.address && text.empty() &&
                    layout.addressFallback != noColumn)
                    text = host.value({layout.addressFallback, row});
                recipient[c] = labels::cappedLabelText(QString::fromStdU16String(text));
            }
            recipients.push_back(recipient);
        }
    }
    host.closeWorkbook();
    host.quit();
    return recipients;
}

}  // namespace mailora::labelprint
