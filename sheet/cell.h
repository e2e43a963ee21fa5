#pragma once
// A cell of the source sheet as the program names it: a column letter and a 1-based row ("D" and
// row 5 give D5).

#include <string>

namespace mailora {

struct Cell {
    char column;  // 'A' to 'Z'
    int row;      // from 1

    int columnIndex() const { return column - 'A'; }
    std::string address() const { return column + std::to_string(row); }
    bool operator==(const Cell&) const = default;
    auto operator<=>(const Cell&) const = default;
};

// The largest row a worksheet holds; rows and columns outside are rejected by every host.
inline constexpr int maxSheetRow = 1048576;

// Throws Failure(hostCallFailed) for a column outside A to Z or a row outside the sheet.
void checkCell(const Cell& cell);

// Throws Failure(hostCallFailed) for a fill colour index other than 1 to 56 (the palette) and
// noFillIndex (engine/statusMarks.h).
void checkColorIndex(int index);

}  // namespace mailora
