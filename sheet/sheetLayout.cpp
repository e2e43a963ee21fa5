#include "sheet/sheetLayout.h"

#include "base/encoding.h"

namespace mailora {

namespace {

struct RoleKey {
    LayoutRole role;
    std::string_view key;
};

constexpr RoleKey roleKeys[] = {
    {LayoutRole::name, "name"},         {LayoutRole::title, "title"},
    {LayoutRole::postcode, "postcode"}, {LayoutRole::address, "address"},
    {LayoutRole::detail, "detail"},     {LayoutRole::memo, "memo"},
    {LayoutRole::status, "status"},
};

}  // namespace

std::string_view roleKey(LayoutRole role) {
    for (const RoleKey& r : roleKeys)
        if (r.role == role) return r.key;
    return {};
}

std::optional<LayoutRole> roleOfKey(std::string_view key) {
    for (const RoleKey& r : roleKeys)
        if (r.key == key) return r.role;
    return std::nullopt;
}

char SheetLayout::column(LayoutRole role) const {
    switch (role) {
        case LayoutRole::name:
            return name;
        case LayoutRole::title:
            return title;
        case LayoutRole::postcode:
            return postcode;
        case LayoutRole::address:
            return address;
        case LayoutRole::detail:
            return detail;
        case LayoutRole::memo:
            return memo;
        case LayoutRole::status:
            return status;
    }
    return noColumn;
}

void SheetLayout::setColumn(LayoutRole role, char column) {
    switch (role) {
        case LayoutRole::name:
            name = column;
            break;
        case LayoutRole::title:
            title = column;
            break;
        case LayoutRole::postcode:
            postcode = column;
            break;
        case LayoutRole::address:
            address = column;
            break;
        case LayoutRole::detail:
            detail = column;
            break;
        case LayoutRole::memo:
            memo = column;
            break;
        case LayoutRole::status:
            status = column;
            break;
    }
}

std::string layoutText(const SheetLayout& layout) {
    std::string out = "sheet \"" + utf16ToUtf8(layout.sheet) + "\":";
    for (LayoutRole role : layoutRoles) {
        const char c = layout.column(role);
        out += " " + std::string(roleKey(role)) + "=" +
               (c == noColumn ? std::string("-") : std::string(1, c));
        if (role == LayoutRole::status && layout.statusAdded) out += " (added)";
    }
    return out;
}

}  // namespace mailora
