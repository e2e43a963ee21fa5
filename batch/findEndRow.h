#pragma once
// The last data row of the source worksheet, as the batch run finds it.

#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"

namespace mailora {

struct EndRowScan {
    // The last row whose address shows text (1 for none): the run's end row.
    int row = 1;
    // The last row whose address cell has content at all, text or not (a formula that shows
    // nothing); 1 for none.
    int lastContentRow = 1;
};

// The last row whose address shows text. Cells with content that show no text (formulas giving ""
// filled below the data) are passed over; gaps between the addresses are not an end.
EndRowScan scanEndRow(SheetHost& host, ColumnCode addressColumn = 'D');

// scanEndRow's row. The template's address column is D.
int findEndRow(SheetHost& host, ColumnCode addressColumn = 'D');

// The end row of a list's layout: the later of its address columns' end rows (the lot-number
// one and the road-name one standing in for it), never above its heading row, which it is when
// the list has no data.
EndRowScan scanEndRow(SheetHost& host, const SheetLayout& layout);
int findEndRow(SheetHost& host, const SheetLayout& layout);

}  // namespace mailora
