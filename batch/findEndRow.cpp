/*
 * Finds where a list's data ends by reading the column end from the host and, for a layout,
 * merging both address columns with the heading row as the lower limit.
 */
#include "batch/findEndRow.h"

#include <algorithm>

namespace mailora {

EndRowScan scanEndRow(SheetHost& host, ColumnCode addressColumn) {
    const ColumnEnd end = host.columnEnd(addressColumn);
    return {end.textRow, end.contentRow};
}

int findEndRow(SheetHost& host, ColumnCode addressColumn) {
    return scanEndRow(host, addressColumn).row;
}

EndRowScan scanEndRow(SheetHost& host, const SheetLayout& layout) {
    EndRowScan scan = scanEndRow(host, layout.address);
    if (layout.addressFallback != noColumn) {
        const EndRowScan fallback = scanEndRow(host, layout.addressFallback);
        // The two maxima are taken separately, so each may come from a different column.
        scan.row = std::max(scan.row, fallback.row);
        scan.lastContentRow = std::max(scan.lastContentRow, fallback.lastContentRow);
    }
    // With headings in row 3 and no addresses, the scan's 1 becomes 3.
    scan.row = std::max(scan.row, layout.headingRow);
    scan.lastContentRow = std::max(scan.lastContentRow, layout.headingRow);
    return scan;
}

int findEndRow(SheetHost& host, const SheetLayout& layout) {
    return scanEndRow(host, layout).row;
}

}  // namespace mailora
