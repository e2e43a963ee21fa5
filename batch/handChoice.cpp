/*
 * Supports choosing postcodes by hand for rows the run could not resolve. The cell colour in the
 * layout's address column carries the state: the search functions look for mark::notFound there,
 * and writeHandChoice replaces it with mark::takenUp once the postcode is written.
 */
#include "batch/handChoice.h"

#include <algorithm>

#include "batch/findEndRow.h"
#include "batch/rowMarks.h"
#include "engine/rowLookup.h"

namespace mailora {

RowAddress rowAddress(SheetHost& host, const SheetLayout& layout, int row) {
    RowAddress r;
    r.address = host.value({layout.address, row});
    if (r.address.empty() && layout.addressFallback != noColumn)
        r.address = host.value({layout.addressFallback, row});
    if (layout.detail != noColumn) r.detail = host.value({layout.detail, row});
    return r;
}

// Searches below the row first, then wraps round to the rows above it; the row itself is not
// tested. From row 7 with the end at 10 it tries 8 to 10, then the first data row to 6. Returns 0
// when no other row is marked.
int nextUnresolvedRow(SheetHost& host, const SheetLayout& layout, int row) {
    const int last = findEndRow(host, layout);
    auto marked = [&](int r) { return host.colorIndex({layout.address, r}) == mark::notFound; };
    for (int r = std::max(row + 1, layout.firstDataRow()); r <= last; ++r)
        if (marked(r)) return r;
    for (int r = layout.firstDataRow(); r < std::min(row, last + 1); ++r)
        if (marked(r)) return r;
    return 0;
}

bool unresolvedAddressCell(SheetHost& host, const SheetLayout& layout, Cell cell) {
    if (cell.column != layout.address || cell.row < layout.firstDataRow()) return false;
    return cell.row <= findEndRow(host, layout) && host.colorIndex(cell) == mark::notFound;
}

Text handChoiceComment(const Text& former, const Text& postcode, const Text& note) {
    // An earlier former postcode and hand-choice mark go; a note of the user's stays below.
    Text kept = note;
    // The two lines are stripped in the order they are written below, former postcode first, so
    // repeated choices do not pile them up.
    if (kept.starts_with(formerPostcodeNote)) {
        const size_t end = kept.find(u'\n');
        kept = end == Text::npos ? Text() : kept.substr(end + 1);
    }
    if (kept.starts_with(handChoiceNote)) {
        const size_t end = kept.find(u'\n');
        kept = end == Text::npos ? Text() : kept.substr(end + 1);
    }
    Text out;
    // Blank, 0 or the same code is no former postcode worth noting. Replacing 135994 with 06303
    // puts 135994 on the first line, the hand-choice mark on the second and the user's note after
    // it.
    const Text typed = trimSpaces(former);
    if (!typed.empty() && typed != u"0" && typed != postcode)
        out = formerPostcodeNote + typed + u"\n";
    out += handChoiceNote;
    if (!kept.empty()) out += u"\n" + kept;
    return out;
}

void writeHandChoice(SheetHost& host, const SheetLayout& layout, int row, const Text& postcode,
                     const std::optional<Text>& correctedAddress) {
    const Cell postcodeCell{layout.postcode, row};
    // The old value has to be read before setValue overwrites it, as the comment written last is
    // built from it.
    const Text former = host.value(postcodeCell);
    const Text note = host.comment(postcodeCell);
    host.setValue(postcodeCell, postcode);
    // A corrected address goes where the row's address was read: the road-name column of a row
    // whose lot-number cell is empty.
    if (correctedAddress) {
        const bool fromFallback =
            layout.addressFallback != noColumn && host.value({layout.address, row}).empty();
        host.setValue({fromFallback ? layout.addressFallback : layout.address, row},
                      *correctedAddress);
    }
    // The mark goes on the main address column even when the address was read from the fallback,
    // because the searches look only there.
    host.setColorIndex({layout.address, row}, mark::takenUp);
    if (layout.status != noColumn) host.clearContents({layout.status, row});
    host.setComment(postcodeCell, handChoiceComment(former, postcode, note));
}

}  // namespace mailora
