#include "batch/rowMarks.h"

namespace mailora {

void markTakenUp(SheetHost& host, int row) {
    host.clearContents({'G', row});
    host.select({'D', row});
    host.setColorIndex({'D', row}, mark::takenUp);
}

void writeRowOutcome(SheetHost& host, int row, const RowOutcome& outcome) {
    if (outcome.postcodeFound)
        host.setValue({'C', row}, outcome.postcode);
    else if (outcome.clearPostcode)
        host.clearContents({'C', row});
    if (outcome.mark == 0) return;
    if (outcome.mark == mark::renamed) host.select({'D', row});
    host.setColorIndex({'D', row}, outcome.mark);
    host.setValue({'G', row}, outcome.status);
}

}  // namespace mailora
