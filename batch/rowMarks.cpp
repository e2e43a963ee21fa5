#include "batch/rowMarks.h"

namespace mailora {

namespace {

// The status a colourless list gives a row the service could not resolve: the not-found mark.
const Text notResolvedStatus = u"6";

}  // namespace

void markTakenUp(SheetHost& host, const SheetLayout& layout, int row) {
    host.clearContents({layout.status, row});
    host.select({layout.address, row});
    host.setColorIndex({layout.address, row}, mark::takenUp);
}

void writeRowOutcome(SheetHost& host, const SheetLayout& layout, int row,
                     const RowOutcome& outcome) {
    if (outcome.postcodeFound)
        host.setValue({layout.postcode, row}, outcome.postcode);
    else if (outcome.clearPostcode)
        host.clearContents({layout.postcode, row});
    if (outcome.mark == 0) return;
    if (outcome.mark == mark::renamed) host.select({layout.address, row});
    host.setColorIndex({layout.address, row}, outcome.mark);
    host.setValue({layout.status, row}, outcome.status);
}

bool writeServiceAnswer(SheetHost& host, const SheetLayout& layout, const ReplyRecord& answer) {
    const Cell address{layout.address, answer.row};
    const Cell postcode{layout.postcode, answer.row};
    host.select(address);
    if (answer.postcode == u"N") {
        host.setValue(postcode, Text());
        host.setColorIndex(address, mark::notFound);
        host.setPattern(address, 1);
        host.clearContents(postcode);
        if (layout.colourless) host.setValue({layout.status, answer.row}, notResolvedStatus);
        return false;
    }
    host.setValue(postcode, answer.postcode);
    return true;
}

}  // namespace mailora
