#pragma once
// Where a recipient list keeps what the run, the service exchange and the labels use: the
// worksheet and the column of each role. The template's "원본" (A to G) is one such layout.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"

namespace mailora {

// A role's column when the list has none.
inline constexpr char noColumn = 0;

enum class LayoutRole { name, title, postcode, address, detail, memo, status };

inline constexpr std::array<LayoutRole, 7> layoutRoles{
    LayoutRole::name,   LayoutRole::title, LayoutRole::postcode, LayoutRole::address,
    LayoutRole::detail, LayoutRole::memo,  LayoutRole::status};

// The role's name on the command line and in the layout's one-line text: "postcode".
std::string_view roleKey(LayoutRole role);
// The role of a key; nullopt for none.
std::optional<LayoutRole> roleOfKey(std::string_view key);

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

    char column(LayoutRole role) const;
    void setColumn(LayoutRole role, char column);

    bool operator==(const SheetLayout&) const = default;
};

// One line for the user: sheet "원본": name=A title=B postcode=C … status=G (added).
std::string layoutText(const SheetLayout& layout);

}  // namespace mailora
