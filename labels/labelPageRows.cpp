/*
 * Fills the engine's label slots with one page of worksheet rows: the page number and grid give
 * the first row, the row reader supplies each row's texts, and the engine takes them slot by slot.
 */
#include "labels/labelPageRows.h"

#include <limits>

#include "labels/labelTexts.h"

namespace mailora::labels {

LabelTexts labelTextsOfRow(const std::function<QString(int column)>& cell,
                           const LabelColumns& columns) {
    LabelTexts texts;
    for (int k = 0; k < labelFieldCount; ++k)
        if (columns[k] != 0) texts[k] = cappedLabelText(cell(columns[k]));
    return texts;
}

int labelPageTotal(int lastRow, int labelsPerPage) {
    if (labelsPerPage <= 0 || lastRow < firstLabelRow) return 0;
    // There are lastRow − 1 data rows, divided with rounding up: with 24 labels, lastRow 25 gives
    // 47 / 24 = 1 page and lastRow 26 gives 48 / 24 = 2.
    return (lastRow + labelsPerPage - 2) / labelsPerPage;
}

long long firstRowOfPage(int page, int labelsPerPage) {
    // Widened before the multiplication, so a high page number cannot overflow int.
    return static_cast<long long>(page - 1) * labelsPerPage + firstLabelRow;
}

void loadLabelPage(qcPrinter& engine, const LabelRowReader& rows, int page, int columns,
                   int rowCount) {
    long long row = firstRowOfPage(page, columns * rowCount);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 1; c <= columns; ++c, ++row) {
            const int slot = columns * r + c;
            // Slots past the data are written too, with empty texts, so a partly filled page does
            // not keep texts of the page before.
            const LabelTexts texts =
                row <= std::numeric_limits<int>::max() ? rows(static_cast<int>(row)) : LabelTexts{};
            engine.Addr1(slot, texts[LabelField::Addr1]);
            engine.Addr2(slot, texts[LabelField::Addr2]);
            engine.Name(slot, texts[LabelField::Name]);
            engine.Honor(slot, texts[LabelField::Honor]);
            engine.Zipcode(slot, texts[LabelField::Zipcode]);
            engine.Memo(slot, texts[LabelField::Memo]);
        }
    }
}

}  // namespace mailora::labels
