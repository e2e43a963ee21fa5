#pragma once
// What the candidates window reads from and writes into the list: a row's address, the next row
// the search left unresolved, and a postcode the user chose from the book's candidates.

#include <optional>

#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"

namespace mailora {

struct RowAddress {
    Text address;
    Text detail;  // empty when the list has no detail column
};

RowAddress rowAddress(SheetHost& host, const SheetLayout& layout, int row);

// The first data row after row whose address cell is marked not found (yellow), through the
// list's last row and then again from row 2; 0 when no other row is marked.
int nextUnresolvedRow(SheetHost& host, const SheetLayout& layout, int row);
// Whether the cell is the address cell of a data row marked not found (yellow).
bool unresolvedAddressCell(SheetHost& host, const SheetLayout& layout, Cell cell);

// The note of a postcode cell given a postcode by hand: "직접 선택", after "이전 우편번호: " and
// the postcode typed there before when it was another one, the user's own note below.
Text handChoiceComment(const Text& former, const Text& postcode, const Text& note);

// The postcode the user chose goes into the row as text; the row is marked as chosen by hand: the
// address cell without fill, the status text cleared and the note of handChoiceComment on the
// postcode cell. With a corrected address the address cell gets it; without one it stays as it
// is.
void writeHandChoice(SheetHost& host, const SheetLayout& layout, int row, const Text& postcode,
                     const std::optional<Text>& correctedAddress = std::nullopt);

}  // namespace mailora
