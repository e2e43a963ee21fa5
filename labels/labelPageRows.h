#pragma once
// Worksheet rows as label pages: which column feeds which label field, how many pages the data
// rows fill, and the loading of one page's rows into the engine's label slots.

#include <QString>
#include <array>
#include <functional>

#include "labels/labelEngineState.h"
#include "labels/qcPrinter.h"

namespace mailora::labels {

// Row 1 holds the headings; labels start with row 2.
inline constexpr int firstLabelRow = 2;

// The worksheet column of each label field, in field order (Addr1, Addr2, Name, Honor, Zipcode,
// Memo), as the sheet codes columns ('A' for A, 'A' + 26 for AA); 0 for a field the list has no
// column for.
using LabelColumns = std::array<int, labelFieldCount>;
// The template's columns.
inline constexpr LabelColumns labelColumns{'D', 'E', 'A', 'B', 'C', 'F'};

// The label texts of one worksheet row, given how to read a cell of that row by column code.
// A field without a column stays empty.
LabelTexts labelTextsOfRow(const std::function<QString(int column)>& cell,
                           const LabelColumns& columns = labelColumns);

// The label texts of worksheet row r (from 2); rows past the data give empty texts.
using LabelRowReader = std::function<LabelTexts(int row)>;

// Whole or partly filled pages for the data rows 2 to lastRow: Int((lastRow + n − 2) / n);
// 0 with no data row or no label on a page.
int labelPageTotal(int lastRow, int labelsPerPage);

// The worksheet row of the top-left label of page p (from 1).
long long firstRowOfPage(int page, int labelsPerPage);

// Fills slots 1 .. columns × rows of the engine with the rows of page p, across first.
void loadLabelPage(qcPrinter& engine, const LabelRowReader& rows, int page, int columns,
                   int rowCount);

}  // namespace mailora::labels
