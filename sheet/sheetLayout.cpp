/*
 * Builds the one-line summary of a list's layout by walking layoutRoles and appending one entry
 * for each role, with extra notes for the status and address columns.
 */
#include "sheet/sheetLayout.h"

#include "base/encoding.h"

namespace mailora {

std::string layoutText(const SheetLayout& layout) {
    std::string out = "sheet \"" + utf16ToUtf8(layout.sheet) + "\"";
    if (layout.headingRow != 1)
        out += " (headings in row " + std::to_string(layout.headingRow) + ")";
    out += ":";
    for (LayoutRole role : layoutRoles) {
        // A role without a column keeps its entry, as in memo=-, so the gap shows.
        const ColumnCode c = layout.column(role);
        out += " " + std::string(roleKey(role)) + "=" +
               (c == noColumn ? std::string("-") : columnName(c));
        if (role == LayoutRole::status && layout.statusAdded) out += " (added)";
        // The address heading appears only beside a fallback; otherwise the entry is just
        // address=D.
        if (role == LayoutRole::address && layout.addressFallback != noColumn)
            out += " (" + utf16ToUtf8(layout.addressHeading) + "), fallback " +
                   columnName(layout.addressFallback) + " (" + utf16ToUtf8(layout.fallbackHeading) +
                   ")";
    }
    return out;
}

}  // namespace mailora
