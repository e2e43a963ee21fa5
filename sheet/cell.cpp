#include "sheet/cell.h"

#include "base/failure.h"
#include "engine/statusMarks.h"

namespace mailora {

void checkCell(const Cell& cell) {
    if (cell.column < 'A' || cell.column > 'Z' || cell.row < 1 || cell.row > maxSheetRow)
        throw Failure(failure::hostCallFailed, "not a cell of the sheet: column " +
                                                   std::string(1, cell.column) + ", row " +
                                                   std::to_string(cell.row));
}

void checkColorIndex(int index) {
    if ((index < 1 || index > 56) && index != noFillIndex)
        throw Failure(failure::hostCallFailed, "not a colour index: " + std::to_string(index));
}

}  // namespace mailora
