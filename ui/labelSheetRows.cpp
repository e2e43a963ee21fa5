#include "ui/labelSheetRows.h"

namespace mailora::ui {

labels::LabelColumns labelColumnsOf(const SheetLayout& layout) {
    return {layout.address, layout.detail, layout.name, layout.title, layout.postcode, layout.memo};
}

labels::LabelRowReader sheetLabelRows(SheetHost& host, const SheetLayout& layout) {
    return sheetLabelRows(host, labelColumnsOf(layout));
}

labels::LabelRowReader sheetLabelRows(SheetHost& host, const labels::LabelColumns& columns) {
    return [&host, columns](int row) {
        if (row < 1 || row > maxSheetRow) return labels::LabelTexts{};
        return labels::labelTextsOfRow(
            [&](char column) {
                return QString::fromStdU16String(host.value({column, row}));
            },
            columns);
    };
}

}  // namespace mailora::ui
