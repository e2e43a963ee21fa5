#pragma once
// One worksheet of a Calc document, reached through UNO model calls only (they work with or
// without a window). Every method is one or a few calls to the office.

#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "sheet/calc/sheetCache.h"
#include "sheet/sheetHost.h"

namespace mailora::calc {

class CalcSheet {
  public:
    CalcSheet(css::uno::Reference<css::sheet::XSpreadsheet> sheet,
              css::uno::Reference<css::lang::XMultiServiceFactory> document);

    const css::uno::Reference<css::sheet::XSpreadsheet>& uno() const { return sheet_; }
    css::uno::Reference<css::table::XCellRange> range(Cell cell) const;
    css::uno::Reference<css::table::XCellRange> column(ColumnCode column) const;

    bool isProtected() const;
    bool isHidden() const;
    // The last row that holds content or formatting; 1 for an empty sheet.
    int usedEndRow() const;
    // The last column (1 for A) that holds content or formatting; 1 for an empty sheet.
    int usedEndColumn() const;
    // The last rows of a column with text and with content, read in one pass over its used rows.
    ColumnEnd columnEnd(ColumnCode column) const;
    // Rows 1 to lastRow of a column, with its number, formula and note cells marked.
    SheetCache::Column readColumn(ColumnCode column, int lastRow) const;
    Text readCell(Cell cell) const;
    // The texts of a row's cells from column A to last, in one call.
    std::vector<Text> readRow(int row, ColumnCode last) const;
    // The first cell, row by row, whose value is text of more than limit UTF-16 units: its
    // 0-based column and row and the text's length; nullopt when there is none.
    struct LongText {
        int column, row, length;
    };
    std::optional<LongText> firstTextLongerThan(int limit) const;

    // A run is written in one call; it may not cover cells with a note (the call drops notes).
    // An undoable run is taken back whole by the undo of the step it is written in.
    void writeRun(const SheetCache::ValueRun& run, bool undoable = false) const;
    // Text as text; empty text clears the value and keeps formats and notes.
    void writeCell(Cell cell, const Text& text) const;
    void writeNumber(Cell cell, double number) const;
    // Rows of text from row firstRow and column A on, in one call.
    void writeRows(int firstRow, const std::vector<std::vector<Text>>& rows,
                   bool undoable = false) const;
    // Empties the whole sheet: values, formulas, fills, notes.
    void clearAll() const;
    // Gives the cells the fill of a palette index (256: none), in one call however many ranges.
    void fill(int colorIndex, const std::vector<SheetCache::ColumnRange>& ranges) const;
    int colorIndex(Cell cell) const;
    // The cell's note; empty text for none.
    Text note(Cell cell) const;
    // Gives the cell a note, replacing the one it had.
    void writeNote(Cell cell, const Text& text) const;
    // The notes of rows firstRow to lastRow of a column, one text a row: the rows holding one are
    // found in one call, and only their notes are read.
    // Rows for which skip says true are not read (their text stays empty).
    std::vector<Text> notes(ColumnCode column, int firstRow, int lastRow,
                            const std::function<bool(int row)>& skip = {}) const;
    // Gives each row's cell of the column its note as writeNote does, one call a note: an empty
    // text takes the note off.
    void writeNotes(ColumnCode column, const std::map<int, Text>& notes) const;

  private:
    css::uno::Reference<css::sheet::XSpreadsheet> sheet_;
    css::uno::Reference<css::lang::XMultiServiceFactory> document_;
};

}  // namespace mailora::calc
