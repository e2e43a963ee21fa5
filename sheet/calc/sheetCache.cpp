/*
 * Keeps the columns read from a sheet and the writes held back from it, so that reads see pending
 * values and a flush needs few calls. Value lookups try the pending writes first and then the
 * columns, where row r is at index r - 1. takePlan compares the pending values with the columns,
 * builds the plan and then counts the values into the columns. Notes are held back separately and
 * leave through takeNotes.
 */
#include "sheet/calc/sheetCache.h"

namespace mailora::calc {

// Rows without a oneByOne entry get true, so a row not reported as free is never written in bulk.
// reach pads with false instead, as rows below the read area are known to be empty.
void SheetCache::addColumn(ColumnCode column, Column content) {
    const size_t rows = content.values.size();
    content.number.resize(rows, false);
    content.formula.resize(rows, false);
    content.oneByOne.resize(rows, true);
    columns_[column] = std::move(content);
}

std::optional<Text> SheetCache::value(Cell cell) const {
    if (auto it = values_.find(cell); it != values_.end()) return it->second;
    auto column = columns_.find(cell.column);
    if (column == columns_.end()) return std::nullopt;
    const auto& values = column->second.values;
    return cell.row <= static_cast<int>(values.size()) ? values[cell.row - 1] : Text();
}

bool SheetCache::formula(Cell cell) const {
    if (values_.count(cell) != 0) return false;
    auto column = columns_.find(cell.column);
    if (column == columns_.end()) return false;
    const auto& formula = column->second.formula;
    return cell.row <= static_cast<int>(formula.size()) && formula[cell.row - 1];
}

// A pending empty text counts as no content, even over a formula, because the write will clear the
// cell.
std::optional<bool> SheetCache::hasContent(Cell cell) const {
    if (auto it = values_.find(cell); it != values_.end()) return !it->second.empty();
    auto column = columns_.find(cell.column);
    if (column == columns_.end()) return std::nullopt;
    return column->second.hasContent(cell.row);
}

bool SheetCache::Column::hasContent(int row) const {
    if (row > static_cast<int>(values.size())) return false;
    return !values[row - 1].empty() || formula[row - 1];
}

std::optional<int> SheetCache::pendingColorIndex(Cell cell) const {
    if (auto it = colours_.find(cell); it != colours_.end()) return it->second;
    return std::nullopt;
}

// Leaves pending values out: this is the sheet as it was before the flush, which takePlan compares
// against.
std::optional<SheetCache::Row> SheetCache::known(Cell cell) const {
    auto column = columns_.find(cell.column);
    if (column == columns_.end()) return std::nullopt;
    const Column& c = column->second;
    if (cell.row > static_cast<int>(c.values.size())) return Row{};
    const size_t i = cell.row - 1;
    return Row{c.values[i], c.number[i], c.oneByOne[i]};
}

void SheetCache::Column::reach(int row) {
    if (row <= static_cast<int>(values.size())) return;
    values.resize(row);
    number.resize(row, false);
    formula.resize(row, false);
    oneByOne.resize(row, false);
}

void SheetCache::markNoted(Cell cell) {
    auto column = columns_.find(cell.column);
    if (column == columns_.end()) return;
    column->second.reach(cell.row);
    column->second.oneByOne[cell.row - 1] = true;
}

bool SheetCache::knownWithoutNote(Cell cell) const {
    auto column = columns_.find(cell.column);
    if (column == columns_.end()) return false;
    const auto& oneByOne = column->second.oneByOne;
    return cell.row > static_cast<int>(oneByOne.size()) || !oneByOne[cell.row - 1];
}

void SheetCache::setNote(Cell cell, Text text) {
    pendingNotes_[cell] = text;
    knowNote(cell, std::move(text));
}

void SheetCache::knowNote(Cell cell, Text text) {
    notes_[cell] = std::move(text);
    markNoted(cell);
}

std::optional<Text> SheetCache::note(Cell cell) const {
    if (auto it = notes_.find(cell); it != notes_.end()) return it->second;
    if (knownWithoutNote(cell)) return Text();
    return std::nullopt;
}

// The texts move out of pendingNotes_, but notes_ keeps its copies, so note still answers
// afterwards. hasPending does not count these notes; hasPendingNotes does.
std::map<ColumnCode, std::map<int, Text>> SheetCache::takeNotes() {
    std::map<ColumnCode, std::map<int, Text>> out;
    for (auto& [cell, text] : pendingNotes_) out[cell.column].emplace(cell.row, std::move(text));
    pendingNotes_.clear();
    return out;
}

// oneByOne stays as it was, because a note on the cell is still there after its value is written.
void SheetCache::record(Cell cell, const Text& text) {
    auto column = columns_.find(cell.column);
    if (column == columns_.end()) return;
    Column& c = column->second;
    c.reach(cell.row);
    c.values[cell.row - 1] = text;
    c.number[cell.row - 1] = false;
    c.formula[cell.row - 1] = false;
}

SheetCache::Plan SheetCache::takePlan() {
    Plan plan;
    // values_ is ordered by column, then row, so the runs of a column come out in row order.
    for (const auto& [cell, text] : values_) {
        const auto row = known(cell);
        // An unread column may hold notes nobody knows of, and a formula whose result equals the
        // text must still be replaced, so these are planned without comparing.
        if (!row || row->oneByOne) {
            plan.cells.emplace_back(cell, text);
            continue;
        }
        // Text equal to a number's digits is written: the cell becomes text, as a direct write
        // makes it.
        if (row->value == text && !row->number) continue;
        ValueRun* run = plan.runs.empty() ? nullptr : &plan.runs.back();
        // The row after the run. A run from row 5 with 3 values has next 8; a write at row 10
        // leaves a gap of 2, and if rows 8 and 9 are empty and free, the run is resized to 5
        // values and row 10 becomes its sixth.
        const int next = run ? run->firstRow + static_cast<int>(run->values.size()) : 0;
        bool joins = run && run->column == cell.column && cell.row - next <= maxBridgedRows;
        if (joins) {
            // Rows left out so far are either unchanged or not for bulk writing; an unchanged
            // empty row can be written as empty again.
            for (int r = next; r < cell.row && joins; ++r) {
                const auto between = known(Cell{cell.column, r});
                joins = !between->oneByOne && between->value.empty();
            }
            if (joins) run->values.resize(cell.row - run->firstRow);
        }
        if (!joins) plan.runs.push_back(ValueRun{cell.column, cell.row, {}});
        plan.runs.back().values.push_back(text);
    }
    // Done only now, since the loop above needs the contents from before the flush.
    for (const auto& [cell, text] : values_) record(cell, text);
    values_.clear();

    std::map<int, std::vector<ColumnRange>> fills;
    for (const auto& [cell, index] : colours_) {
        // C2, C3 and C5 in one colour become the ranges C2 to C3 and C5 alone; unlike value runs,
        // gaps are not bridged.
        auto& ranges = fills[index];
        if (!ranges.empty() && ranges.back().column == cell.column &&
            ranges.back().lastRow + 1 == cell.row)
            ranges.back().lastRow = cell.row;
        else
            ranges.push_back(ColumnRange{cell.column, cell.row, cell.row});
    }
    plan.fills.assign(fills.begin(), fills.end());
    colours_.clear();
    return plan;
}

// Pending writes and notes are dropped unwritten, so take them first if they are to reach the
// sheet.
void SheetCache::clear() {
    columns_.clear();
    values_.clear();
    colours_.clear();
    notes_.clear();
    pendingNotes_.clear();
}

}  // namespace mailora::calc
