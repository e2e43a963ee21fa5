#include "batch/findEndRow.h"

namespace mailora {

int findEndRow(SheetHost& host) {
    const int n = host.usedRowCount();
    if (!host.value({'D', n}).empty()) return n;
    host.select({'D', n});
    host.selectEndUp();
    return host.selectionRow();
}

}  // namespace mailora
