#include "ui/labelSheetRows.h"

namespace mailora::ui {

labels::LabelRowReader sheetLabelRows(SheetHost& host) {
    return [&host](int row) {
        if (row < 1 || row > maxSheetRow) return labels::LabelTexts{};
        return labels::labelTextsOfRow([&](char column) {
            return QString::fromStdU16String(host.value({column, row}));
        });
    };
}

}  // namespace mailora::ui
