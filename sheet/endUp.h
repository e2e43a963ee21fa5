#pragma once
// Where the keyboard's Ctrl+Up lands from a cell: the row `Selection.End(-4162)` selects.

#include <functional>

namespace mailora {

// From fromRow of a column whose rows are tested by hasContent: the top of the block of filled
// cells when the cell and the one above it are filled, otherwise the nearest filled cell above;
// row 1 when there is none.
int endUpRow(int fromRow, const std::function<bool(int row)>& hasContent);

}  // namespace mailora
