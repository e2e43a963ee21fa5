#pragma once
// Finds a recipient list's layout from its heading row: of a sheet's first rows that name an
// address and another role, the one naming the most roles with addresses under it (row 1 when
// none names them), on the sheet "원본" when there is one, else on the first sheet whose headings
// name an address; a hidden sheet only when it is named. A list whose roles cannot be told
// (no address or postcode heading, two headings for one role) is not guessed; a lot-number and a
// road-name address column are one address, the road-name one standing in where the other is
// empty.

#include <optional>
#include <string>
#include <vector>

#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"

namespace mailora {

struct SheetHeading {
    ColumnCode column;
    Text text;  // as the cell shows it, trimmed
    bool operator==(const SheetHeading&) const = default;
};

// A role's column given by the user, over what the headings say; noColumn: the list has none (for
// the status: a new one is added).
struct ColumnChoice {
    LayoutRole role;
    ColumnCode column;
    bool operator==(const ColumnChoice&) const = default;
};

struct LayoutDetection {
    std::optional<SheetLayout> layout;   // the layout, when the roles could be told
    Text sheet;                          // the sheet whose headings were read; empty for none
    std::vector<SheetHeading> headings;  // its filled heading cells
    // The roles told so far, noColumn where none or several headings name one: what the user is
    // offered to complete.
    SheetLayout found;
    std::string problem;  // why there is no layout, in a sentence
    int usedColumns = 0;  // the sheet's last column in use (1 for A)
    int headingRow = 1;   // the row the headings were read from
    // Without a layout: a row below the rows searched that reads as a heading row, for the
    // advice to name it; 0 for none.
    int laterHeadingRow = 0;
    // Without a layout: the list's columns were told, but the sheet's columns in use leave none
    // after them for the status.
    bool noColumnLeft = false;
};

// How many of a sheet's first rows are looked at for its heading row.
inline constexpr int headingRowsSearched = 10;

// Whether a row with these headings is a list's heading row: it names an address and at least
// one other role.
bool isHeadingRow(const std::vector<SheetHeading>& headings);

// Whether the address or postcode heading carries the required mark "*" of an upload form
// ("* 주소", "우편번호*"): a list kept for an upload site, which may refuse it altered.
bool carriesRequiredMarks(const std::vector<SheetHeading>& headings, const SheetLayout& layout);

// The layout of a sheet with these headings, whose content ends in column usedColumns (1 for A).
// A list without a status column gets one after that column.
LayoutDetection layoutFromHeadings(const Text& sheet, const std::vector<SheetHeading>& headings,
                                   int usedColumns, const std::vector<ColumnChoice>& choices = {},
                                   int headingRow = 1);

// Reads the headings of the active workbook's sheets through the host and finds the layout; the
// sheet named, when one is (hidden or not), else as above; the heading row given, when one is,
// else found. With
// the user's choices and no row that names an address and another role, the first row that
// names any role is the heading row, so that no row of headings is taken for data. Leaves the
// sheet read bound (none when there is none).
LayoutDetection detectLayout(SheetHost& host, const std::optional<Text>& sheet = std::nullopt,
                             const std::vector<ColumnChoice>& choices = {},
                             std::optional<int> headingRow = std::nullopt);

// One row of the bound sheet as headings (row 1 unless told), across its used columns,
// decomposed Hangul composed.
std::vector<SheetHeading> readHeadings(SheetHost& host, int row = 1);

// The headings seen, for the user: "headings in row 1: A 항목, B 내용, AD 주소" (the row they
// were read from).
std::string headingsLine(const LayoutDetection& detection);

}  // namespace mailora
