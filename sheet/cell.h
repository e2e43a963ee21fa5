#pragma once
// A cell of the source sheet as the program names it: a column code and a 1-based row ("D" and
// row 5 give D5).

#include <optional>
#include <string>
#include <string_view>

namespace mailora {

// A column of the sheet as a number: 'A' is column A and 'A' + n the (n + 1)-th column, so that
// 'C' in code means column C and AA is 'A' + 26.
using ColumnCode = int;

// The columns of a worksheet: A to XFD.
inline constexpr int maxSheetColumns = 16384;
inline constexpr ColumnCode firstSheetColumn = 'A';
inline constexpr ColumnCode lastSheetColumn = 'A' + maxSheetColumns - 1;

// The column's letters: "A", "Z", "AA", "AD", "XFD"; a code outside the sheet reads as its
// number in brackets ("[64]"), so that a message about a bad column still names it.
std::string columnName(ColumnCode code);
// The column of letters such as "ad" or "XFD", any case; nullopt for anything else, and for a
// column past XFD.
std::optional<ColumnCode> columnCode(std::string_view name);

struct Cell {
    ColumnCode column;  // 'A' to lastSheetColumn
    int row;            // from 1

    int columnIndex() const { return column - 'A'; }
    std::string address() const { return columnName(column) + std::to_string(row); }
    bool operator==(const Cell&) const = default;
    auto operator<=>(const Cell&) const = default;
};

// The largest row a worksheet holds; rows and columns outside are rejected by every host.
inline constexpr int maxSheetRow = 1048576;

// Throws Failure(hostCallFailed) for a column outside A to XFD or a row outside the sheet.
void checkCell(const Cell& cell);

// Throws Failure(hostCallFailed) for a fill colour index other than 1 to 56 (the palette) and
// noFillIndex (engine/statusMarks.h).
void checkColorIndex(int index);

}  // namespace mailora
