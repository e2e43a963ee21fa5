/*
 * Probes rows upwards through the caller's content test, which is not called with a row number
 * under 1.
 */
#include "sheet/endUp.h"

namespace mailora {

int endUpRow(int fromRow, const std::function<bool(int row)>& hasContent) {
    if (fromRow <= 1) return 1;
    int row = fromRow;
    if (hasContent(row) && hasContent(row - 1)) {
        while (row > 1 && hasContent(row - 1)) --row;
        return row;
    }
    // Starts one row up, so the starting cell never counts: with rows 2 and 5 filled, 5 gives 2.
    for (--row; row > 1; --row)
        if (hasContent(row)) return row;
    return 1;
}

}  // namespace mailora
