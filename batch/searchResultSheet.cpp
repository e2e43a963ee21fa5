/*
 * Stands between a run and its list so that statuses, colours and notes land in rows_, keyed by
 * row, while other cell values go through to the host. readEarlierResults has to come before
 * writeResults, which replaces the sheet it reads. A row with an entry in rows_ is written from
 * that entry, any other from earlier_. rows_ is never emptied, so one object serves one run.
 */
#include "batch/searchResultSheet.h"

#include "base/text.h"

namespace mailora {

std::vector<Text> searchResultHeadings() {
    return {u"행", u"이름", u"주소", u"상태", u"비고"};
}

KeptFormHost::KeptFormHost(SheetHost& host, const SheetLayout& layout)
    : ForwardingHost(host), layout_(layout) {}

// Cells of the status column above the heading row still belong to the form and go to the host.
bool KeptFormHost::keptAside(Cell cell) const {
    return cell.row >= layout_.headingRow && cell.column == layout_.status;
}

// A status cell the run has not written reads as empty, whatever the list itself holds there.
Text KeptFormHost::value(Cell cell) {
    if (!keptAside(cell)) return host_.value(cell);
    const auto found = rows_.find(cell.row);
    return found == rows_.end() ? Text() : found->second.status;
}

void KeptFormHost::setValue(Cell cell, const Text& text) {
    if (keptAside(cell))
        marks(cell.row).status = text;
    else
        host_.setValue(cell, text);
}

void KeptFormHost::clearContents(Cell cell) {
    // Clearing also creates the row's entry, so writeResults no longer falls back to its earlier
    // line.
    if (keptAside(cell))
        marks(cell.row).status.clear();
    else
        host_.clearContents(cell);
}

// The fills of the list stay as they came; the run reads back the marks it gave.
int KeptFormHost::colorIndex(Cell cell) {
    const auto found = rows_.find(cell.row);
    return found == rows_.end() ? 256 : found->second.colorIndex;
}

// One colour is kept per row: the column is ignored here and in colorIndex.
void KeptFormHost::setColorIndex(Cell cell, int index) {
    marks(cell.row).colorIndex = index;
}

// Notes of the user's are neither read into the results nor written over.
Text KeptFormHost::comment(Cell cell) {
    const auto found = rows_.find(cell.row);
    if (found == rows_.end()) return {};
    const auto note = found->second.notes.find(cell.column);
    return note == found->second.notes.end() ? Text() : note->second;
}

void KeptFormHost::setComment(Cell cell, const Text& text) {
    marks(cell.row).notes[cell.column] = text;
}

void KeptFormHost::readEarlierResults() {
    earlier_.clear();
    const std::vector<Text> names = host_.worksheetNames();
    if (std::find(names.begin(), names.end(), Text(searchResultSheetName)) == names.end()) return;
    if (!host_.bindWorksheet(searchResultSheetName)) return;
    const int last = host_.usedRowCount();
    // Row 1 holds the headings that writeResults puts there.
    for (int r = 2; r <= last; ++r) {
        const Text row = trimSpaces(host_.value({'A', r}));
        const long number = static_cast<long>(numericValue(row));
        // Drops lines whose first cell is no data row of the list, and bounds the number before it
        // is narrowed to int.
        if (number <= layout_.headingRow || number >= maxSheetRow) continue;
        // Columns D and E are status and note in the order of searchResultHeadings; a change there
        // must be made here too. If a row number occurs twice, the later line wins.
        earlier_[static_cast<int>(number)] = {host_.value({'D', r}), host_.value({'E', r})};
    }
    // Later reads through host_ expect the list's sheet, so it is bound again.
    host_.bindWorksheet(layout_.sheet);
}

void KeptFormHost::writeResults(int lastEndRow) {
    std::vector<std::vector<Text>> lines{searchResultHeadings()};
    for (int r = layout_.firstDataRow(); r <= lastEndRow; ++r) {
        const Text name = layout_.name == noColumn ? Text() : host_.value({layout_.name, r});
        Text address = host_.value({layout_.address, r});
        // The fallback column counts only when the address cell is empty; the detail is then added
        // to whichever was taken.
        if (address.empty() && layout_.addressFallback != noColumn)
            address = host_.value({layout_.addressFallback, r});
        const Text detail = layout_.detail == noColumn ? Text() : host_.value({layout_.detail, r});
        if (!detail.empty()) address += (address.empty() ? Text() : Text(u" ")) + detail;
        Text status, note;
        // An entry wins even when its status is empty, so a stale status is not carried over.
        if (const auto found = rows_.find(r); found != rows_.end()) {
            status = found->second.status;
            // Notes are joined in column order, each on one line: "a\nb" and then "c" give "a b;
            // c".
            for (const auto& [column, text] : found->second.notes) {
                if (text.empty()) continue;
                if (!note.empty()) note += u"; ";
                note += replaceAll(text, u"\n", u" ");
            }
        } else if (const auto before = earlier_.find(r); before != earlier_.end()) {
            status = before->second.status;
            note = before->second.note;
        }
        lines.push_back({numberText(r), name, address, status, note});
    }
    host_.replaceWorksheet(searchResultSheetName);
    host_.writeRows(searchResultSheetName, 1, lines);
}

}  // namespace mailora
