#pragma once
// Where a recipient list keeps what the run, the service exchange and the labels use: the
// worksheet and the column of each role. The template's "원본" (A to G) is one such layout.

#include <string>

#include "base/text.h"
#include "sheet/columnRoles.h"

namespace mailora {

// A role's column when the list has none.
inline constexpr char noColumn = 0;

struct SheetLayout {
    Text sheet = u"원본";
    char name = 'A';
    char title = 'B';
    char postcode = 'C';
    char address = 'D';
    char detail = 'E';
    char memo = 'F';
    char status = 'G';
    // Where the second pass writes its diagnostics for the diagnostic account; noColumn for none.
    char diagnostics = 'F';
    // The list had no status column: the run gives it the heading "상태" in row 1.
    bool statusAdded = false;

    // The template's source sheet: 원본, A name to G status, diagnostics in F.
    static SheetLayout templateLayout() { return {}; }

    char column(LayoutRole role) const { return this->*columnRole(role).column; }
    void setColumn(LayoutRole role, char column) { this->*columnRole(role).column = column; }

    bool operator==(const SheetLayout&) const = default;
};

// One line for the user: sheet "원본": name=A title=B postcode=C … status=G (added).
std::string layoutText(const SheetLayout& layout);

}  // namespace mailora
