#pragma once
// Where a recipient list keeps what the run, the service exchange and the labels use: the
// worksheet and the column of each role. The template's "원본" (A to G) is one such layout.

#include <cstddef>
#include <iterator>
#include <string>

#include "base/text.h"
#include "sheet/cell.h"
#include "sheet/columnRoles.h"

namespace mailora {

// A role's column when the list has none.
inline constexpr ColumnCode noColumn = 0;

struct SheetLayout {
    Text sheet = u"원본";
    ColumnCode name = 'A';
    ColumnCode title = 'B';
    ColumnCode postcode = 'C';
    ColumnCode address = 'D';
    ColumnCode detail = 'E';
    ColumnCode memo = 'F';
    ColumnCode status = 'G';
    // Where the second pass writes its diagnostics for the diagnostic account; noColumn for none.
    ColumnCode diagnostics = 'F';
    // The list had no status column: the run gives it the heading "상태" in the heading row.
    bool statusAdded = false;
    // The row of the list's headings; rows above it (a title, a date) are never read or
    // written, and the data starts on the row after it.
    int headingRow = 1;
    // With both a lot-number and a road-name address column: the road-name one, read where the
    // address (lot-number) cell is empty; noColumn for none. The headings are kept for the
    // layout's line.
    ColumnCode addressFallback = noColumn;
    Text addressHeading;
    Text fallbackHeading;

    // The list's file keeps no colours (a CSV list): a mark told by its colour alone, the
    // service's "not resolved", is told in the status column too.
    bool colourless = false;

    // The list is an upload form: its address or postcode heading carries the required mark "*".
    bool uploadForm = false;
    // The list is kept as it came: the run writes postcodes only, and every row's status and note
    // go to the results sheet (batch/searchResultSheet.h). Chosen by the front end.
    bool formKept = false;

    int firstDataRow() const { return headingRow + 1; }

    // The template's source sheet: 원본, A name to G status, diagnostics in F.
    static SheetLayout templateLayout() { return {}; }

    ColumnCode column(LayoutRole role) const;
    void setColumn(LayoutRole role, ColumnCode column);

    bool operator==(const SheetLayout&) const = default;
};

// Where a layout keeps each role's column, in the order of layoutRoles.
inline constexpr ColumnCode SheetLayout::*roleColumns[] = {
    &SheetLayout::name,   &SheetLayout::title, &SheetLayout::postcode, &SheetLayout::address,
    &SheetLayout::detail, &SheetLayout::memo,  &SheetLayout::status,
};
static_assert(std::size(roleColumns) == layoutRoleCount, "one column per role");

inline ColumnCode SheetLayout::column(LayoutRole role) const {
    return this->*roleColumns[static_cast<std::size_t>(role)];
}
inline void SheetLayout::setColumn(LayoutRole role, ColumnCode column) {
    this->*roleColumns[static_cast<std::size_t>(role)] = column;
}

// One line for the user: sheet "원본": name=A title=B postcode=C … status=G (added); with a
// heading row other than 1, sheet "목록" (headings in row 3): …; with a fallback address,
// address=D (지번주소), fallback C (도로명주소).
std::string layoutText(const SheetLayout& layout);

}  // namespace mailora
