/*
 * Turns column codes into letters and back, and throws for a cell or a fill colour index outside
 * the allowed range. checkCell builds its message with columnName, which returns text even for a
 * bad code.
 */
#include "sheet/cell.h"

#include "base/failure.h"
#include "engine/statusMarks.h"

namespace mailora {

std::string columnName(ColumnCode code) {
    if (code < firstSheetColumn || code > lastSheetColumn) return "[" + std::to_string(code) + "]";
    std::string letters;
    // Letters count from 1 and have no zero digit, so each step takes 1 off first: 27 gives A and
    // leaves 1, which gives A again, "AA".
    for (int number = code - 'A' + 1; number > 0; number = (number - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (number - 1) % 26));
    return letters;
}

std::optional<ColumnCode> columnCode(std::string_view name) {
    // Three letters reach past XFD already; more are never a column.
    if (name.empty() || name.size() > 3) return std::nullopt;
    int number = 0;
    for (const char c : name) {
        int letter;
        if (c >= 'A' && c <= 'Z')
            letter = c - 'A';
        else if (c >= 'a' && c <= 'z')
            letter = c - 'a';
        else
            return std::nullopt;
        // "AD" runs 1, then 1 * 26 + 4 = 30, the 30th column.
        number = number * 26 + letter + 1;
    }
    // Three letters reach 18278 (ZZZ), past the sheet's 16384.
    if (number > maxSheetColumns) return std::nullopt;
    return firstSheetColumn + number - 1;
}

void checkCell(const Cell& cell) {
    if (cell.column < firstSheetColumn || cell.column > lastSheetColumn || cell.row < 1 ||
        cell.row > maxSheetRow)
        throw Failure(failure::hostCallFailed, "not a cell of the sheet: column " +
                                                   columnName(cell.column) + ", row " +
                                                   std::to_string(cell.row));
}

void checkColorIndex(int index) {
    if ((index < 1 || index > 56) && index != noFillIndex)
        throw Failure(failure::hostCallFailed, "not a colour index: " + std::to_string(index));
}

}  // namespace mailora
