/*
 * Finds, before printing, the labels whose address will not fit. For each row of the wanted pages
 * it fetches the label's texts and has the address and then the detail measured by addressCut,
 * stopping at the first that loses lines.
 */
#include "labels/labelAddressCheck.h"

#include <algorithm>

#include "labels/wrapAddress.h"

namespace mailora::labels {
namespace {

bool fieldCut(const QString& text, const FieldLayout& layout, double lineGap,
              PrintSurface& measuring) {
    if (text.isEmpty()) return false;
    // Widths depend on weight and face, so both are set before measuring; the surface keeps them
    // afterwards.
    measuring.setFontBold(layout.bold);
    measuring.setFontName(layout.fontName);
    return addressCut(measuring, text, layout, lineGap);
}

}  // namespace

bool labelAddressCut(const LabelTexts& texts, const FieldLayout& address, const FieldLayout& detail,
                     double lineGap, PrintSurface& measuring) {
    if (texts[LabelField::Addr1].isEmpty()) return false;  // the engine prints no label
    return fieldCut(texts[LabelField::Addr1], address, lineGap, measuring) ||
           fieldCut(texts[LabelField::Addr2], detail, lineGap, measuring);
}

CutAddresses labelsWithCutAddress(const LabelRowReader& rows, const LabelPageRange& range,
                                  int labelsPerPage, int lastRow, const FieldLayout& address,
                                  const FieldLayout& detail, double lineGap,
                                  PrintSurface& measuring) {
    CutAddresses cut;
    if (range.empty() || labelsPerPage <= 0) return cut;
    const long long first = firstRowOfPage(range.first, labelsPerPage);
    // The last page may be partly filled, so the end is the smaller of the page's last row and the
    // list's.
    const long long last =
        std::min<long long>(lastRow, firstRowOfPage(range.last + 1, labelsPerPage) - 1);
    // The wide counter can step past the largest int, so the loop ends even when lastRow is that
    // value.
    for (long long row = first; row <= last; ++row) {
        if (!labelAddressCut(rows(static_cast<int>(row)), address, detail, lineGap, measuring))
            continue;
        // The count is still 0 at the first cut label alone, so firstRow is set once.
        if (cut.count++ == 0) cut.firstRow = static_cast<int>(row);
    }
    return cut;
}

}  // namespace mailora::labels
