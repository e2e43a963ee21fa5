#pragma once
// A spreadsheet host kept in memory, for fast tests of the code that drives a host: workbooks of
// named sheets of text cells with fill colours, a selection, a journal of the calls
// made, and failures on demand. It behaves as the Calc host does; the shared host tests hold both
// to that.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "sheet/sheetHost.h"
#include "sheet/workbookProblem.h"

namespace mailora::testing {

class MemoryHost : public SheetHost {
  public:
    struct CellState {
        Text value;
        int colorIndex = 256;
        Text comment;
    };
    struct Sheet {
        std::map<Cell, CellState> cells;
        bool protectedSheet = false;
        bool hidden = false;
    };
    struct Workbook {
        std::filesystem::path path;
        bool readOnly = false;
        bool heldElsewhere = false;
        bool modified = false;  // written since it was opened or saved
        std::map<Text, Sheet> sheets;
        std::vector<Text> sheetOrder;  // the sheets' names in workbook order
    };

    // What the next openWorkbook finds: the sheets a workbook has, and whether another program
    // holds it. throwOnOpen makes the open fail instead.
    std::vector<Text> sheetsOnOpen{u"원본"};
    bool heldElsewhereOnOpen = false;
    std::optional<Failure> throwOnOpen;
    // The next open of this file fails once with the workbook problem, as the office's does.
    std::optional<std::pair<std::filesystem::path, WorkbookProblem>> problemOnOpen;
    double windowLeft = 0, windowTop = 0, windowWidth = 1024;
    // The file of the workbook the user has in front, as frontWorkbook answers.
    std::filesystem::path front;
    // The user closed the list's window: listClosed says so until a workbook is opened again.
    bool closed = false;
    // The user cancels the save question of closeAsked: nothing closes.
    bool declineClose = false;

    // The user double-clicks the cell of the bound sheet: it is kept for takeDoubleClickedCell
    // and the notify given to onDoubleClick is called, as the office's thread would.
    void doubleClick(Cell cell);

    // Every later call throws this failure, as a host that has gone away does.
    void failWith(const Failure& failure) { failure_ = failure; }

    // Protects a sheet of the active workbook against changes: its cells can no longer be written.
    void protect(const Text& sheet);
    // Hides a sheet of the active workbook, as the office's Hide Sheet does.
    void hide(const Text& sheet);

    // Writes a cell of a sheet of the active workbook, bound or not.
    void putIn(const Text& sheet, Cell cell, const Text& value);

    // A cell of the bound sheet; a default cell when it was never written.
    CellState cell(Cell cell) const;
    void put(Cell cell, const Text& value) { bound().cells[cell].value = value; }

    bool visible();
    // Saves the active workbook in its own file: fails where it is read-only.
    void saveWorkbook();
    // The first row of the selection.
    int selectionRow();

    // Calls made, in order, as "name argument": "select D5", "setColorIndex D5 256".
    const std::vector<std::string>& journal() const { return journal_; }
    int bulkDepth() const { return bulkDepth_; }
    int flushes() const { return flushes_; }
    bool quitted() const { return quitted_; }

    double left() override;
    double top() override;
    double width() override;
    // Moves the one window the host has: windowLeft, windowTop and windowWidth change.
    void moveWindow(double left, double top, double width) override;
    void showColumns(int count) override;
    void setVisible(bool visible) override;
    void focusWindow() override;

    void openWorkbook(const std::filesystem::path& path) override;
    std::filesystem::path frontWorkbook() override { return front; }
    bool listClosed() override { return closed; }
    bool closeAsked() override {
        if (declineClose) return false;
        quit();
        return true;
    }
    bool hasActiveWorkbook() override;
    bool activeWorkbookReadOnly() override;
    bool activeWorkbookHeldElsewhere() override;
    void saveWorkbookAs(const std::filesystem::path& path) override;
    void closeWorkbook() override;
    bool workbookModified(const std::filesystem::path& path) override;
    void closeOtherWorkbook(const std::filesystem::path& path, bool save) override;
    // The files of the open workbooks, the active one last.
    std::vector<std::filesystem::path> openFiles() const;

    bool bindWorksheet(const Text& name) override;
    std::vector<Text> worksheetNames() override;
    void activate() override;
    bool worksheetProtected() override;
    bool worksheetHidden() override;

    Text value(Cell cell) override;
    void setValue(Cell cell, const Text& text) override;
    void clearContents(Cell cell) override;
    void select(Cell cell) override;
    int colorIndex(Cell cell) override;
    void setColorIndex(Cell cell, int index) override;
    Text comment(Cell cell) override;
    void setComment(Cell cell, const Text& text) override;
    std::vector<Text> comments(ColumnCode column, int firstRow, int lastRow) override;
    void setComments(ColumnCode column, const std::map<int, Text>& notes) override;

    void replaceWorksheet(const Text& name) override;
    void writeRows(const Text& sheet, int firstRow,
                   const std::vector<std::vector<Text>>& rows) override;

    int usedRowCount() override;
    int usedColumnCount() override;
    ColumnEnd columnEnd(ColumnCode column) override;
    int activeCellRow() override;

    void replaceInColumn(ColumnCode column, const Text& what, const Text& replacement,
                         int firstRow = 1) override;

    void beginBulk() override;
    void endBulk() override;
    void flush() override;

    void quit() override;

    void onDoubleClick(std::function<void()> notify) override { notify_ = std::move(notify); }
    std::optional<Cell> takeDoubleClickedCell() override;

  private:
    void call(const std::string& entry);
    Workbook& workbook();
    Sheet& bound();
    const Sheet& bound() const;
    // The bound sheet, to be changed; throws when it is protected.
    Sheet& writable();

    std::vector<Workbook> workbooks_;  // the last one is active
    std::optional<std::filesystem::path> boundBook_;
    Text boundSheet_;
    Cell selection_{'A', 1};
    bool wholeColumn_ = false;
    bool visible_ = false;
    int bulkDepth_ = 0;
    int flushes_ = 0;
    bool quitted_ = false;
    std::optional<Failure> failure_;
    std::vector<std::string> journal_;
    std::function<void()> notify_;
    std::optional<Cell> doubleClicked_;
};

}  // namespace mailora::testing
