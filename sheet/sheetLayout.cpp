#include "sheet/sheetLayout.h"

#include "base/encoding.h"

namespace mailora {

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
