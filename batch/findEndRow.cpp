#include "batch/findEndRow.h"

namespace mailora {

int findEndRow(SheetHost& host, char addressColumn) {
    const int n = host.usedRowCount();
    if (!host.value({addressColumn, n}).empty()) return n;
    host.select({addressColumn, n});
    host.selectEndUp();
    return host.selectionRow();
}

}  // namespace mailora
