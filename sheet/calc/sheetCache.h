#pragma once
// What the Calc host knows of the bound sheet during bulk work: columns read once, and writes
// held back until the next flush, then planned into as few calls as leave the same cells.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "base/text.h"
#include "sheet/cell.h"

namespace mailora::calc {

class SheetCache {
  public:
    // A column as read from row 1 to the end of the sheet's used area: its values, and which rows
    // hold a number, a formula (content even when its result is empty), or may not be rewritten
    // in bulk (a note or a formula). Rows below it are empty, without notes.
    struct Column {
        std::vector<Text> values;
        std::vector<bool> number;
        std::vector<bool> formula;
        std::vector<bool> oneByOne;

        // Whether the row holds content (a value, or a formula); rows below it do not.
        bool hasContent(int row) const;
        // Grows the column to the row, with empty rows.
        void reach(int row);
    };
    struct ValueRun {
        ColumnCode column;
        int firstRow;
        std::vector<Text> values;
    };
    struct ColumnRange {
        ColumnCode column;
        int firstRow;
        int lastRow;
    };
    // Pending writes of a flush: runs of rows written by one call each, cells written one by one
    // (empty text clears), and the cells of each fill colour index.
    struct Plan {
        std::vector<ValueRun> runs;
        std::vector<std::pair<Cell, Text>> cells;
        std::vector<std::pair<int, std::vector<ColumnRange>>> fills;
        bool empty() const { return runs.empty() && cells.empty() && fills.empty(); }
    };

    bool hasColumn(ColumnCode column) const { return columns_.count(column) != 0; }
    void addColumn(ColumnCode column, Column content);
    // The cell's value as it will be after the pending writes, a formula's result as it was read;
    // nullopt when its column is not read.
    std::optional<Text> value(Cell cell) const;
    // Whether the cell holds a formula as read and not written over since: its result may have
    // changed with any write.
    bool formula(Cell cell) const;
    // Whether the cell holds content (a value, or a formula); nullopt when its column is not read.
    std::optional<bool> hasContent(Cell cell) const;
    std::optional<int> pendingColorIndex(Cell cell) const;

    void setValue(Cell cell, Text text) { values_[cell] = std::move(text); }
    void setColorIndex(Cell cell, int index) { colours_[cell] = index; }
    bool hasPending() const { return !values_.empty() || !colours_.empty(); }

    // Takes the pending writes as a plan and counts them into the columns read. Writes that leave
    // a cell as it is are dropped; up to maxBridgedRows rows between two runs of one column are
    // bridged where they are known to be empty.
    Plan takePlan();
    // Writing a few empty rows again costs less than a call more; a long gap would make one call
    // carry every row of it.
    static constexpr int maxBridgedRows = 32;
    // Forgets a column read, so that it is read again when next needed.
    void dropColumn(ColumnCode column) { columns_.erase(column); }
    // The cell has been given a note: from now on it is written on its own, never in a run (a run
    // would drop the note).
    void markNoted(Cell cell);
    // Whether the cell is known to hold no note: its column was read, the row held none (nor a
    // formula) then, and was given none since.
    bool knownWithoutNote(Cell cell) const;
    // A note given during bulk work: held back until the next flush as a value is, and known from
    // then on, so that reading it back costs no call. The cell is marked noted.
    void setNote(Cell cell, Text text);
    // A note written to the sheet already: known from now on, the cell marked noted.
    void knowNote(Cell cell, Text text);
    // The cell's note where it is known (given during this bulk work, or none there); nullopt
    // where only the sheet can tell.
    std::optional<Text> note(Cell cell) const;
    bool hasPendingNotes() const { return !pendingNotes_.empty(); }
    // Takes the notes held back, a column's together, in row order.
    std::map<ColumnCode, std::map<int, Text>> takeNotes();
    // Forgets columns, notes and pending writes.
    void clear();

  private:
    // What is known of a row of a column read.
    struct Row {
        Text value;
        bool number = false;
        bool oneByOne = false;
    };
    std::optional<Row> known(Cell cell) const;
    void record(Cell cell, const Text& text);

    std::map<ColumnCode, Column> columns_;
    std::map<Cell, Text> values_;
    std::map<Cell, int> colours_;
    std::map<Cell, Text> notes_;         // every note given, written or not
    std::map<Cell, Text> pendingNotes_;  // those not written yet
};

}  // namespace mailora::calc
