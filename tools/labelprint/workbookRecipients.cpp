#include "workbookRecipients.h"

#include <QFileInfo>

#include "batch/findEndRow.h"
#include "sheet/bulkScope.h"
#include "sheet/calc/calcHost.h"

namespace mailora::labelprint {

bool isWorkbook(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("xlsx") || suffix == QLatin1String("ods") ||
           suffix == QLatin1String("nxl");
}

std::vector<Recipient> readWorkbookRecipients(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw Failure(failure::fileNotFound, "cannot read " + path.toStdString());
    calc::CalcHost host;
    host.openWorkbook(std::filesystem::path(path.toStdString()));
    if (!host.bindWorksheet(u"원본")) {
        throw Failure(failure::fileNotFound,
                      path.toStdString() + " has no worksheet \"원본\" with the recipients");
    }
    std::vector<Recipient> recipients;
    {
        BulkScope bulk(host);
        const int lastRow = findEndRow(host);
        for (int row = 2; row <= lastRow; ++row) {
            Recipient recipient;
            for (int c = 0; c < static_cast<int>(recipient.size()); ++c) {
                recipient[c] =
                    QString::fromStdU16String(host.value({static_cast<char>('A' + c), row}));
            }
            recipients.push_back(recipient);
        }
    }
    host.closeWorkbook();
    host.quit();
    return recipients;
}

}  // namespace mailora::labelprint
