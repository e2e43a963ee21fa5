#include "ui/labelSheetRows.h"

namespace mailora::ui {

// The order must match the LabelField indexes by which the columns are looked up.
labels::LabelColumns labelColumnsOf(const SheetLayout& layout) {
    return {layout.address, layout.detail, layout.name, layout.title, layout.postcode, layout.memo};
}

labels::LabelRowReader sheetLabelRows(SheetHost& host, const SheetLayout& layout) {
    return sheetLabelRows(host, labelColumnsOf(layout), layout.headingRow, layout.addressFallback);
}

labels::LabelRowReader sheetLabelRows(SheetHost& host, const labels::LabelColumns& columns,
                                      int headingRow, ColumnCode addressFallback) {
    const ColumnCode address = columns[labels::LabelField::Addr1];
    return [&host, columns, headingRow, addressFallback, address](int labelRow) {
        const long long row = static_cast<long long>(labelRow) + headingRow - 1;
        if (labelRow < 1 || row > maxSheetRow) return labels::LabelTexts{};
        const int r = static_cast<int>(row);
        return labels::labelTextsOfRow(
            [&](ColumnCode column) {
                Text text = host.value({column, r});
                if (column == address && text.empty() && addressFallback != noColumn)
                    text = host.value({addressFallback, r});
                return QString::fromStdU16String(text);
            },
            columns);
    };
}

// The reverse mapping: with headings in row 3, worksheet row 10 is label row 8.
int labelRowOfSheetRow(int lastSheetRow, const SheetLayout& layout) {
    return lastSheetRow - (layout.headingRow - 1);
}

}  // namespace mailora::ui
