/*
 * Throws hostCallFailed for a cell outside columns A to Z or rows 1 to maxSheetRow; lower-case
 * column letters are refused too.
 */
#include "run/cell.h"

#include "run/hostFailure.h"

namespace mailora {

void checkCell(const Cell& cell) {
    if (cell.column < 'A' || cell.column > 'Z' || cell.row < 1 || cell.row > maxSheetRow)
        throw Failure(failure::hostCallFailed, "not a cell of the sheet: column " +
                                                   std::string(1, cell.column) + ", row " +
                                                   std::to_string(cell.row));
}

}  // namespace mailora
