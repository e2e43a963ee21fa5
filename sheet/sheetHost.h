#pragma once
// The spreadsheet application that holds the recipient list, and its source worksheet, as the
// start-up, the commands, the batch run, the service exchange and the label dialog drive them.
// Every failing call throws Failure with the host's number and description (base/failure.h).

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "base/failure.h"
#include "base/text.h"
#include "sheet/cell.h"

namespace mailora {

// The last rows of a column of the bound sheet, 1 where there is none.
struct ColumnEnd {
    // The last row whose cell shows text.
    int textRow = 1;
    // The last row whose cell holds content at all: text, or a formula that shows nothing.
    int contentRow = 1;
    bool operator==(const ColumnEnd&) const = default;
};

class SheetHost {
  public:
    virtual ~SheetHost() = default;

    // `Left`, `Top`, `Width` of the application window in screen pixels, so that 15 times a value
    // gives twips at 96 dpi. Before any workbook window is shown they describe the screen's work
    // area, where that window will appear.
    virtual double left() = 0;
    virtual double top() = 0;
    virtual double width() = 0;
    // Moves the application window to left, top (screen pixels) and gives it the width, keeping
    // its height, so that the program's own window finds room beside it. Nothing happens where
    // the host shows no window.
    virtual void moveWindow(double left, double top, double width) {
        static_cast<void>(left), static_cast<void>(top), static_cast<void>(width);
    }
    // The bound sheet's first count columns (A on) shown whole in the application window: the
    // view scrolled to column A and zoomed out as far as they need, never in and never below
    // half size; nothing in the workbook's cells or columns changes. Nothing happens where the
    // host shows no window.
    virtual void showColumns(int count) { static_cast<void>(count); }
    // `Visible`: shows the application window (with the active workbook) or hides it.
    virtual void setVisible(bool visible) = 0;
    // The application window takes the keyboard focus back from the program's own windows;
    // nothing happens while it is not shown.
    virtual void focusWindow() = 0;

    // `Workbooks.Open`: opens a workbook file, which becomes the active workbook. Opening one that
    // is already open makes it active again. A file that another program holds open is opened
    // read-only. Throws when the file is missing or cannot be read as a workbook.
    virtual void openWorkbook(const std::filesystem::path& path) = 0;
    // The file of the workbook the user has in front in the application window (one the user
    // opened there, too); empty when the one in front is no saved workbook, or where the host
    // shows no window. Opening that file then takes up the workbook the user has open.
    virtual std::filesystem::path frontWorkbook() { return {}; }
    // The user closed the window of the workbook the program works on (or the whole
    // application): cell calls fail until a workbook is opened again.
    virtual bool listClosed() { return false; }
    // Whether there is an active workbook at all.
    virtual bool hasActiveWorkbook() = 0;
    // `ActiveWorkbook.ReadOnly`: the active workbook cannot be saved in place, because another
    // program holds it open or the file is not writable. False when there is no active workbook.
    virtual bool activeWorkbookReadOnly() = 0;
    // The active workbook was opened read-only because another program holds it open.
    virtual bool activeWorkbookHeldElsewhere() = 0;
    // Saves the active workbook as another file, in the format its extension names (.nxl and
    // .xlsx: Office Open XML, .ods, .xls, .csv in the form of the CSV list it was read from; any
    // other fails); the workbook then lives in that file,
    // neither read-only nor held elsewhere any more.
    virtual void saveWorkbookAs(const std::filesystem::path& path) = 0;
    // Closes the active workbook without saving it; the workbook opened before it becomes active.
    virtual void closeWorkbook() = 0;
    // Whether the workbook of that file, open in the host, has changes not saved (the office's
    // own modified flag); false when it is not open.
    virtual bool workbookModified(const std::filesystem::path& path) {
        static_cast<void>(path);
        return false;
    }
    // Closes the workbook of that file, saved in its own file and format first when save; the
    // active workbook and the bound sheet stay. Nothing happens when it is not open or holds
    // the bound sheet. Throws when the save fails; the workbook then stays open.
    virtual void closeOtherWorkbook(const std::filesystem::path& path, bool save) {
        static_cast<void>(path), static_cast<void>(save);
    }

    // `Worksheets(name)`: binds the worksheet of the active workbook that all cell operations
    // below act on (the source sheet). False, and no sheet bound, when the workbook has none of
    // that name or no workbook is active.
    virtual bool bindWorksheet(const Text& name) = 0;
    // The names of the active workbook's worksheets, in their order; none without a workbook.
    virtual std::vector<Text> worksheetNames() = 0;
    // `Activate`: brings the bound worksheet to the front.
    virtual void activate() = 0;
    // The bound worksheet is protected against changes: its cells cannot be written. False when
    // no sheet is bound.
    virtual bool worksheetProtected() = 0;
    // The bound worksheet is hidden in its workbook (a sheet the user does not see). False when
    // no sheet is bound, and for a host whose sheets are all shown.
    virtual bool worksheetHidden() { return false; }

    // `Range(address).Value`: the cell content as text, empty text for an empty cell; a number
    // reads as its decimal text, a formula as its result.
    virtual Text value(Cell cell) = 0;
    // The values of a row's cells from column A to last, each as value() reads it; a host may
    // read them in one call, so that a wide heading row costs no call a column.
    virtual std::vector<Text> rowValues(int row, ColumnCode last) {
        std::vector<Text> values;
        for (ColumnCode column = firstSheetColumn; column <= last; ++column)
            values.push_back(value({column, row}));
        return values;
    }
    // Stores the text as text (never read as a number or formula); empty text empties the cell.
    virtual void setValue(Cell cell, const Text& text) = 0;
    // `ClearContents`: removes value or formula, keeps formatting and notes.
    virtual void clearContents(Cell cell) = 0;
    // `Select`: the cell becomes the selection (and the cursor in a shown window).
    virtual void select(Cell cell) = 0;
    // `Interior.ColorIndex`: fill colour as an index of the 56-colour palette, 256 for no fill.
    // A fill outside the palette reads as the nearest palette colour.
    virtual int colorIndex(Cell cell) = 0;
    // Writes 1 to 56, or 256 to remove the fill; fills are solid.
    virtual void setColorIndex(Cell cell, int index) = 0;
    // `Comment.Text`: the cell's note, empty text when it has none.
    virtual Text comment(Cell cell) = 0;
    // `AddComment`: gives the cell a note with the text, replacing the note it had; value and
    // fill stay.
    virtual void setComment(Cell cell, const Text& text) = 0;
    // The notes of rows firstRow to lastRow of a column, one text a row (empty for none), as
    // comment reads them cell by cell; a host may read them in one go.
    virtual std::vector<Text> comments(ColumnCode column, int firstRow, int lastRow) {
        std::vector<Text> notes;
        for (int r = firstRow; r <= lastRow; ++r) notes.push_back(comment({column, r}));
        return notes;
    }
    // Gives each row's cell of the column its note, as setComment does cell by cell (empty text
    // takes the note off); a host may write them in one go.
    virtual void setComments(ColumnCode column, const std::map<int, Text>& notes) {
        for (const auto& [row, text] : notes) setComment({column, row}, text);
    }

    // Adds a worksheet of that name after the active workbook's last sheet, or empties the one of
    // that name (values, fills, notes); the bound sheet stays bound and in front. Throws without
    // an active workbook, and for the bound sheet's own name.
    virtual void replaceWorksheet(const Text& name) = 0;
    // Writes rows of text into the worksheet of that name of the active workbook: row i into row
    // firstRow + i, from column A on, stored as text; the bound sheet stays bound. Throws when the
    // workbook has no sheet of that name.
    virtual void writeRows(const Text& sheet, int firstRow,
                           const std::vector<std::vector<Text>>& rows) = 0;

    // `UsedRange.Rows.Count`, counted from row 1: the last row that holds content or formatting.
    virtual int usedRowCount() = 0;
    // `UsedRange.Columns.Count`, counted from column A: the last column that holds content or
    // formatting.
    virtual int usedColumnCount() = 0;
    // The last rows of a column that hold something; the selection stays where it is.
    virtual ColumnEnd columnEnd(ColumnCode column) = 0;
    // `ActiveCell.Row`: the row of the cell the user has put the cursor on in the shown window;
    // where no window is shown, or the cursor is on another sheet, the first row of the selection.
    virtual int activeCellRow() = 0;

    // `Columns(column).Select` then `Selection.Replace`: selects the whole column and replaces
    // every occurrence of what by replacement in any part of each cell, row by row, letter case
    // not significant. Text cells stay text (a postcode 010-1234 becomes the text 0101234), number
    // cells stay numbers where the result still is one, formulas are left alone. Rows above
    // firstRow (a list's title above its headings) are left alone too.
    virtual void replaceInColumn(ColumnCode column, const Text& what, const Text& replacement,
                                 int firstRow = 1) = 0;

    // Bulk work: between beginBulk and endBulk the program alone changes the bound sheet, so a
    // host may read columns once and hold writes back; every value read is still what a direct
    // call would give. flush makes held-back writes (and the selection) visible in the
    // spreadsheet now: callers flush where the user should see progress. endBulk flushes. Calls
    // nest; outside bulk work every call reaches the spreadsheet at once.
    virtual void beginBulk() = 0;
    virtual void endBulk() = 0;
    virtual void flush() = 0;

    // The changes work makes to the bound sheet's workbook are one step of the application's
    // undo, named title, also when work ends by a failure; where the host keeps no undo, work
    // just runs.
    virtual void asOneUndoStep(const Text& title, const std::function<void()>& work) {
        static_cast<void>(title);
        work();
    }

    // `Quit`: closes the application; never fails, and every later call fails. Workbooks not
    // saved are closed without saving, except in a shown window, where the user is asked first.
    virtual void quit() = 0;
    // Closing as the user asked for it: in a shown window the user is asked about changed
    // workbooks first; when the user cancels that question, nothing is closed and the answer is
    // false (the program then stays too). Else the host quits as quit() does.
    virtual bool closeAsked() {
        quit();
        return true;
    }

    // Double-clicks of the user on cells in the shown window: after each, notify is called, on
    // any thread and while the host may be busy, so it must do no more than hand the news to
    // the program's own thread; that thread then takes the cell with takeDoubleClickedCell.
    // Empty notify stops the calls. Hosts that show no window never call it.
    virtual void onDoubleClick(std::function<void()> notify) { static_cast<void>(notify); }
    // The cell of the latest double-click, taken once; nullopt when there was none since, or it
    // was not on the bound sheet.
    virtual std::optional<Cell> takeDoubleClickedCell() { return std::nullopt; }
};

}  // namespace mailora
