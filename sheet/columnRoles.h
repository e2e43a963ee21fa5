#pragma once
// The roles a recipient list's columns play, in one table: each role's key on the command line,
// the headings that name it in its heading row, and how the run and the columns dialog treat a
// list without it. A new heading of a role is one row; a new role is one row here and its column
// in SheetLayout.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/text.h"

namespace mailora {

// In the order of the template's columns, A to G.
enum class LayoutRole { name, title, postcode, address, detail, memo, status };

inline constexpr std::size_t layoutRoleCount = static_cast<std::size_t>(LayoutRole::status) + 1;

inline constexpr std::array<LayoutRole, layoutRoleCount> layoutRoles = [] {
    std::array<LayoutRole, layoutRoleCount> roles{};
    for (std::size_t i = 0; i < layoutRoleCount; ++i) roles[i] = static_cast<LayoutRole>(i);
    return roles;
}();

struct ColumnRole {
    LayoutRole role;
    // On the command line and in the layout's one-line text: "postcode".
    std::string_view key;
    // The headings that name it, as headingKey gives them; the first is the template's own, the
    // one the columns dialog and the messages show.
    std::span<const TextView> headings;
    // A list without it is not searched: the detection stops and the dialog insists.
    bool required;
    // A list without it gets one, headed as the template heads it, after its last column.
    bool addedWhenMissing;
};

// Every role, in the order of layoutRoles.
std::span<const ColumnRole> columnRoles();
const ColumnRole& columnRole(LayoutRole role);

// The address headings of the road-name scheme and of the lot-number scheme, as headingKey gives
// them: with one column of each, the lot-number one is searched and the road-name one stands in
// where it is empty.
std::span<const TextView> roadAddressHeadingKeys();
std::span<const TextView> lotAddressHeadingKeys();

// The role's name on the command line and in the layout's one-line text: "postcode".
std::string_view roleKey(LayoutRole role);
// The role of a key; nullopt for none.
std::optional<LayoutRole> roleOfKey(std::string_view key);
// Every key, joined: "name, title, postcode, address, detail, memo, status".
std::string roleKeyList();

// The role table as the README shows it: a Markdown table of the keys and their headings.
std::string roleTableMarkdown();

}  // namespace mailora
