#include "batch/findEndRow.h"

#include <algorithm>

#include "sheet/bulkScope.h"

namespace mailora {

namespace {

int endUpFrom(SheetHost& host, Cell cell) {
    host.select(cell);
    host.selectEndUp();
    return host.selectionRow();
}

}  // namespace

EndRowScan scanEndRow(SheetHost& host, char addressColumn) {
    const int n = host.usedRowCount();
    if (!host.value({addressColumn, n}).empty()) return {n, n};
    const int upRow = endUpFrom(host, {addressColumn, n});
    // Ctrl+Up from below the used range lands on the last cell with content; when that is not
    // the empty last row itself, Ctrl+Up from there found what it stands on.
    const int contentRow = n < maxSheetRow ? endUpFrom(host, {addressColumn, n + 1}) : n;
    if (contentRow < n && (upRow == 1 || !host.value({addressColumn, upRow}).empty()))
        return {upRow, contentRow};
    // Cells with content but no text stop Ctrl+Up where no address is: the rows are read.
    BulkScope bulk(host);
    for (int row = contentRow; row > 1; --row)
        if (!host.value({addressColumn, row}).empty()) return {row, contentRow};
    return {1, contentRow};
}

int findEndRow(SheetHost& host, char addressColumn) {
    return scanEndRow(host, addressColumn).row;
}

EndRowScan scanEndRow(SheetHost& host, const SheetLayout& layout) {
    EndRowScan scan = scanEndRow(host, layout.address);
    if (layout.addressFallback != noColumn) {
        const EndRowScan fallback = scanEndRow(host, layout.addressFallback);
        scan.row = std::max(scan.row, fallback.row);
        scan.lastContentRow = std::max(scan.lastContentRow, fallback.lastContentRow);
    }
    scan.row = std::max(scan.row, layout.headingRow);
    scan.lastContentRow = std::max(scan.lastContentRow, layout.headingRow);
    return scan;
}

int findEndRow(SheetHost& host, const SheetLayout& layout) {
    return scanEndRow(host, layout).row;
}

}  // namespace mailora
