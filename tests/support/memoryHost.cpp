/*
 * Imitates a spreadsheet host with plain containers: a vector of workbooks, each with its sheets
 * and sparse cells. Host operations pass through call first, which refuses or journals them, and
 * then reach their data through workbook for the active book, bound for the bound sheet, or
 * writable for a change that protection must stop. Opening a workbook makes it active but binds
 * nothing, so bindWorksheet has to come before the cell calls. The binding is kept as a path and a
 * sheet name, and operations that rename or close a workbook keep it in step.
 */
#include "tests/support/memoryHost.h"

#include <algorithm>
#include <utility>

#include "base/encoding.h"
#include "base/failure.h"
#include "sheet/caselessReplace.h"
#include "sheet/saveFormat.h"

namespace mailora::testing {

namespace {

Failure callFailed(const std::string& what) {
    return Failure(failure::hostCallFailed, what);
}

}  // namespace

// The gate of the host calls. A stored failure wins over having quit, and a call refused here
// leaves no journal entry, whereas one that fails later in its own method is already recorded.
void MemoryHost::call(const std::string& entry) {
    if (failure_) throw *failure_;
    if (quitted_) throw Failure(failure::hostGoneAway, "the memory host has quit");
    journal_.push_back(entry);
}

// The reference points into the vector, so it holds only until a workbook is opened, closed or
// reordered.
MemoryHost::Workbook& MemoryHost::workbook() {
    if (workbooks_.empty()) throw callFailed("no workbook is open");
    return workbooks_.back();
}

MemoryHost::Sheet& MemoryHost::bound() {
    // Casting const away is sound because this overload runs on a non-const host; the lookup stays
    // in one place.
    return const_cast<Sheet&>(static_cast<const MemoryHost*>(this)->bound());
}

const MemoryHost::Sheet& MemoryHost::bound() const {
    if (!boundBook_) throw callFailed("no worksheet is bound");
    // Searches by path because the bound workbook need not be the active one, and its place in the
    // vector changes as others open and close.
    for (const auto& book : workbooks_)
        if (book.path == *boundBook_) return book.sheets.at(boundSheet_);
    throw callFailed("no worksheet is bound");
}

// Test setup rather than a host call: it is not journaled, ignores protection and leaves the
// modified mark alone. An unknown sheet name throws std::out_of_range from at.
void MemoryHost::putIn(const Text& sheet, Cell cell, const Text& value) {
    workbook().sheets.at(sheet).cells[cell].value = value;
}

MemoryHost::CellState MemoryHost::cell(Cell cell) const {
    const auto& cells = bound().cells;
    auto it = cells.find(cell);
    return it == cells.end() ? CellState{} : it->second;
}

double MemoryHost::left() {
    call("left");
    return windowLeft;
}
double MemoryHost::top() {
    call("top");
    return windowTop;
}
double MemoryHost::width() {
    call("width");
    return windowWidth;
}
bool MemoryHost::visible() {
    call("visible");
    return visible_;
}
void MemoryHost::setVisible(bool visible) {
    call("setVisible " + std::to_string(visible));
    visible_ = visible;
}

void MemoryHost::openWorkbook(const std::filesystem::path& path) {
    call("openWorkbook " + path.string());
    // Stays set after throwing, so every open fails until the test clears it, unlike
    // problemOnOpen, which is used up by one failure.
    if (throwOnOpen) throw *throwOnOpen;
    closed = false;
    if (problemOnOpen && problemOnOpen->first == path) {
        // Copied out first because reset destroys the stored pair; resetting before the throw lets
        // a second try at the same file succeed.
        const WorkbookProblem problem = problemOnOpen->second;
        problemOnOpen.reset();
        throw WorkbookFailure(problem, "'" + path.string() + "' cannot be opened");
    }
    auto open = std::find_if(workbooks_.begin(), workbooks_.end(),
                             [&](const Workbook& w) { return w.path == path; });
    if (open != workbooks_.end()) {
        // A file already open is brought to the end instead of being opened twice, keeping its
        // sheets and marks: with A, B, C open, opening A gives B, C, A.
        std::rotate(open, open + 1, workbooks_.end());
        return;
    }
    Workbook book;
    book.path = path;
    book.heldElsewhere = heldElsewhereOnOpen;
    book.readOnly = heldElsewhereOnOpen;
    for (const auto& name : sheetsOnOpen) {
        // Tested before the sheet is created below, so a name listed twice enters the order once.
        if (book.sheets.count(name) == 0) book.sheetOrder.push_back(name);
        book.sheets[name];
    }
    workbooks_.push_back(std::move(book));
}

bool MemoryHost::hasActiveWorkbook() {
    call("hasActiveWorkbook");
    return !workbooks_.empty();
}
bool MemoryHost::activeWorkbookReadOnly() {
    call("activeWorkbookReadOnly");
    return !workbooks_.empty() && workbooks_.back().readOnly;
}
bool MemoryHost::activeWorkbookHeldElsewhere() {
    call("activeWorkbookHeldElsewhere");
    return !workbooks_.empty() && workbooks_.back().heldElsewhere;
}

void MemoryHost::saveWorkbook() {
    call("saveWorkbook");
    if (workbook().readOnly) throw callFailed("the workbook is read-only");
    workbook().modified = false;
}

void MemoryHost::saveWorkbookAs(const std::filesystem::path& path) {
    call("saveWorkbookAs " + path.string());
    Workbook& book = workbook();
    // Refused before anything changes, so a file name without a known save format leaves the
    // workbook under its old path.
    if (!saveFormatFor(path))
        throw callFailed("cannot save a workbook as '" + path.extension().string() + "'");
    // Must precede the new path: the comparison needs the old one, and a binding left on it would
    // no longer find its workbook.
    if (boundBook_ == book.path) boundBook_ = path;
    book.path = path;
    book.readOnly = book.heldElsewhere = book.modified = false;
}

// The workbook opened or brought forward before this one becomes active: closing B in A, B leaves
// A. A binding to the closed workbook goes with it, while one to another workbook stays.
void MemoryHost::closeWorkbook() {
    call("closeWorkbook");
    if (boundBook_ == workbook().path) boundBook_.reset();
    workbooks_.pop_back();
}

bool MemoryHost::bindWorksheet(const Text& name) {
    call("bindWorksheet " + utf16ToUtf8(name));
    // The old binding is dropped before the name is looked up, so a failed bind leaves no sheet
    // bound and the selection at A1.
    boundBook_.reset();
    selection_ = Cell{'A', 1};
    wholeColumn_ = false;
    if (workbooks_.empty() || workbooks_.back().sheets.count(name) == 0) return false;
    boundBook_ = workbooks_.back().path;
    boundSheet_ = name;
    return true;
}

std::vector<Text> MemoryHost::worksheetNames() {
    call("worksheetNames");
    if (workbooks_.empty()) return {};
    return workbooks_.back().sheetOrder;
}

void MemoryHost::activate() {
    call("activate");
    // Called only for its exception when no sheet is bound.
    bound();
}

bool MemoryHost::worksheetProtected() {
    call("worksheetProtected");
    // With nothing bound the answer is false; the test on boundBook_ keeps bound from throwing.
    return boundBook_ && bound().protectedSheet;
}

bool MemoryHost::worksheetHidden() {
    call("worksheetHidden");
    return boundBook_ && bound().hidden;
}

void MemoryHost::hide(const Text& sheet) {
    workbook().sheets.at(sheet).hidden = true;
}

void MemoryHost::protect(const Text& sheet) {
    workbook().sheets.at(sheet).protectedSheet = true;
}

// The modified mark is set only after the protection test, so a refused write does not make the
// workbook look changed. Callers check the cell before coming here for the same reason.
MemoryHost::Sheet& MemoryHost::writable() {
    Sheet& sheet = bound();
    if (sheet.protectedSheet) throw callFailed("the sheet is protected");
    for (auto& book : workbooks_)
        if (book.path == *boundBook_) book.modified = true;
    return sheet;
}

void MemoryHost::moveWindow(double left, double top, double width) {
    // The journal holds whole numbers, cut towards zero, so 10.7 is recorded as 10; the fields
    // below keep the exact values.
    call("moveWindow " + std::to_string(static_cast<int>(left)) + " " +
         std::to_string(static_cast<int>(top)) + " " + std::to_string(static_cast<int>(width)));
    windowLeft = left;
    windowTop = top;
    windowWidth = width;
}

void MemoryHost::showColumns(int count) {
    call("showColumns " + std::to_string(count));
}

bool MemoryHost::workbookModified(const std::filesystem::path& path) {
    call("workbookModified " + path.string());
    for (const auto& book : workbooks_)
        if (book.path == path) return book.modified;
    return false;
}

void MemoryHost::closeOtherWorkbook(const std::filesystem::path& path, bool save) {
    call("closeOtherWorkbook " + path.string() + (save ? " save" : ""));
    const auto book = std::find_if(workbooks_.begin(), workbooks_.end(),
                                   [&](const Workbook& w) { return w.path == path; });
    // An unknown file and the bound workbook are both passed over without an error.
    if (book == workbooks_.end() || boundBook_ == path) return;
    // Thrown before the erase, so a read-only workbook that was to be saved stays open. Without
    // save, its changes are simply dropped.
    if (save && book->readOnly) throw callFailed("the workbook is read-only");
    workbooks_.erase(book);
}

std::vector<std::filesystem::path> MemoryHost::openFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& book : workbooks_) files.push_back(book.path);
    return files;
}

Text MemoryHost::value(Cell cell) {
    call("value " + cell.address());
    checkCell(cell);
    // The parameter hides the method of the same name, hence this->. A cell never written gives
    // empty text.
    return this->cell(cell).value;
}

void MemoryHost::setValue(Cell cell, const Text& text) {
    call("setValue " + cell.address() + " " + utf16ToUtf8(text));
    checkCell(cell);
    writable().cells[cell].value = text;
}

void MemoryHost::clearContents(Cell cell) {
    call("clearContents " + cell.address());
    checkCell(cell);
    // Empties the text only; the cell keeps its fill colour and comment.
    writable().cells[cell].value.clear();
}

void MemoryHost::select(Cell cell) {
    call("select " + cell.address());
    checkCell(cell);
    // Throws when nothing is bound, before the selection is touched.
    bound();
    selection_ = cell;
    wholeColumn_ = false;
}

int MemoryHost::colorIndex(Cell cell) {
    call("colorIndex " + cell.address());
    checkCell(cell);
    return this->cell(cell).colorIndex;
}

void MemoryHost::setColorIndex(Cell cell, int index) {
    call("setColorIndex " + cell.address() + " " + std::to_string(index));
    checkCell(cell);
    checkColorIndex(index);
    writable().cells[cell].colorIndex = index;
}

void MemoryHost::focusWindow() {
    call("focusWindow");
}

Text MemoryHost::comment(Cell cell) {
    call("comment " + cell.address());
    checkCell(cell);
    return this->cell(cell).comment;
}

void MemoryHost::setComment(Cell cell, const Text& text) {
    call("setComment " + cell.address());
    checkCell(cell);
    // Uses bound, not writable: a comment goes onto a protected sheet as well and does not mark
    // the workbook modified.
    bound().cells[cell].comment = text;
}

std::vector<Text> MemoryHost::comments(ColumnCode column, int firstRow, int lastRow) {
    call("comments " + Cell{column, firstRow}.address() + ":" + Cell{column, lastRow}.address());
    checkCell({column, firstRow});
    checkCell({column, lastRow});
    std::vector<Text> notes;
    // Gives one entry per row, empty where there is no comment, so entry i belongs to row firstRow
    // + i. A lastRow below firstRow gives an empty list.
    for (int r = firstRow; r <= lastRow; ++r) notes.push_back(cell({column, r}).comment);
    return notes;
}

void MemoryHost::setComments(ColumnCode column, const std::map<int, Text>& notes) {
    call("setComments " + std::string(1, column) + " " + std::to_string(notes.size()));
    // All rows are checked before the first is written, so one bad row leaves every comment as it
    // was.
    for (const auto& [row, text] : notes) checkCell({column, row});
    for (const auto& [row, text] : notes) bound().cells[{column, row}].comment = text;
}

void MemoryHost::replaceWorksheet(const Text& name) {
    call("replaceWorksheet " + utf16ToUtf8(name));
    Workbook& book = workbook();
    if (boundBook_ == book.path && boundSheet_ == name)
        throw Failure(failure::hostCallFailed, "the bound sheet cannot be replaced");
    // A replaced sheet keeps its place in the order and a new one goes to the end. Either way the
    // sheet starts without cells, protection or hiding.
    if (!book.sheets.contains(name)) book.sheetOrder.push_back(name);
    book.sheets[name] = Sheet{};
}

void MemoryHost::writeRows(const Text& sheet, int firstRow,
                           const std::vector<std::vector<Text>>& rows) {
    call("writeRows " + utf16ToUtf8(sheet) + " " + std::to_string(firstRow) + " " +
         std::to_string(rows.size()));
    Workbook& book = workbook();
    const auto found = book.sheets.find(sheet);
    if (found == book.sheets.end())
        throw Failure(failure::hostCallFailed, "no sheet " + utf16ToUtf8(sheet));
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t c = 0; c < rows[i].size(); ++c) {
            // With firstRow 3, the third text of the second row (i = 1, c = 2) goes to C4. Rows
            // may differ in length; cells past the end of a short one keep their text.
            const Cell cell{static_cast<char>('A' + c), firstRow + static_cast<int>(i)};
            checkCell(cell);
            found->second.cells[cell].value = rows[i][c];
        }
}

int MemoryHost::usedRowCount() {
    call("usedRowCount");
    int last = 1;
    for (const auto& [cell, state] : bound().cells)
        if (!state.value.empty() || state.colorIndex != 256) last = std::max(last, cell.row);
    return last;
}

int MemoryHost::usedColumnCount() {
    call("usedColumnCount");
    int last = 1;
    for (const auto& [cell, state] : bound().cells)
        if (!state.value.empty() || state.colorIndex != 256)
            last = std::max(last, cell.columnIndex() + 1);
    return last;
}

ColumnEnd MemoryHost::columnEnd(ColumnCode column) {
    call("columnEnd " + columnName(column));
    checkCell(Cell{column, 1});
    ColumnEnd end;
    for (const auto& [cell, state] : bound().cells)
        if (cell.column == column && !state.value.empty())
            end.textRow = end.contentRow = std::max(end.textRow, cell.row);
    return end;
}

int MemoryHost::selectionRow() {
    call("selectionRow");
    bound();
    return wholeColumn_ ? 1 : selection_.row;
}

int MemoryHost::activeCellRow() {
    call("activeCellRow");
    return selection_.row;
}

void MemoryHost::replaceInColumn(ColumnCode column, const Text& what, const Text& replacement,
                                 int firstRow) {
    call("replaceInColumn " + columnName(column) + " " + utf16ToUtf8(what) + " " +
         utf16ToUtf8(replacement));
    checkCell(Cell{column, 1});
    for (auto& [cell, state] : bound().cells)
        if (cell.column == column && cell.row >= firstRow)
            if (auto text = replaceIgnoringCase(state.value, what, replacement))
                state.value = *text;
    // The replacement also moves the selection to the whole column, so selectionRow and
    // activeCellRow both answer 1 afterwards.
    selection_ = Cell{column, 1};
    wholeColumn_ = true;
}

void MemoryHost::beginBulk() {
    call("beginBulk");
    ++bulkDepth_;
}

void MemoryHost::endBulk() {
    call("endBulk");
    // Bulks nest, and only the end of the outermost counts as a flush: two begins and two ends add
    // one. An end without a begin is journaled but changes no count.
    if (bulkDepth_ > 0 && --bulkDepth_ == 0) ++flushes_;
}

void MemoryHost::flush() {
    call("flush");
    ++flushes_;
}

// Goes around call, so it works even after failWith. A second quit does nothing and is not
// journaled.
void MemoryHost::quit() {
    if (quitted_) return;
    journal_.push_back("quit");
    quitted_ = true;
}

void MemoryHost::doubleClick(Cell cell) {
    // Stored before the notification, so the callback can already take the cell. A second
    // double-click before that replaces the first.
    doubleClicked_ = cell;
    if (notify_) notify_();
}

std::optional<Cell> MemoryHost::takeDoubleClickedCell() {
    // Hands the cell over once; the next call gives nothing until another double-click.
    return std::exchange(doubleClicked_, std::nullopt);
}

}  // namespace mailora::testing
