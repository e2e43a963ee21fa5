#pragma once
// A list kept as it came (an upload form): the run writes its postcodes only, and every row's
// status and notes go to a sheet of their own, "검색결과": row, name, address, status, note, one
// line per data row, replaced by each run. KeptFormHost stands between the run and the host for
// that: it passes postcodes and reads on and keeps the marks, the status texts and the notes
// aside, answering the run's reads of them from what it kept.

#include <map>
#include <vector>

#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"

namespace mailora {

inline constexpr char16_t searchResultSheetName[] = u"검색결과";

// The results sheet's headings: row, name, address, status, note.
std::vector<Text> searchResultHeadings();

class KeptFormHost : public SheetHost {
  public:
    // The layout is the list's; its status column is where the run writes statuses, which are
    // kept aside whether or not the list has such a column.
    KeptFormHost(SheetHost& host, const SheetLayout& layout);

    // Replaces the results sheet with one line per data row up to lastEndRow: a row the run took
    // up with what it wrote, any other with the line the sheet had for it before the run (read
    // by readEarlierResults). The list's sheet stays bound.
    void writeResults(int lastEndRow);
    // Reads the lines of the results sheet as the last run left it, so that rows this run does
    // not take up keep theirs. The list's sheet stays bound.
    void readEarlierResults();

    double left() override { return host_.left(); }
    double top() override { return host_.top(); }
    double width() override { return host_.width(); }
    void moveWindow(double l, double t, double w) override { host_.moveWindow(l, t, w); }
    void setVisible(bool visible) override { host_.setVisible(visible); }
    void focusWindow() override { host_.focusWindow(); }
    void openWorkbook(const std::filesystem::path& path) override { host_.openWorkbook(path); }
    std::filesystem::path frontWorkbook() override { return host_.frontWorkbook(); }
    bool listClosed() override { return host_.listClosed(); }
    bool hasActiveWorkbook() override { return host_.hasActiveWorkbook(); }
    bool activeWorkbookReadOnly() override { return host_.activeWorkbookReadOnly(); }
    bool activeWorkbookHeldElsewhere() override { return host_.activeWorkbookHeldElsewhere(); }
    void saveWorkbookAs(const std::filesystem::path& path) override { host_.saveWorkbookAs(path); }
    void closeWorkbook() override { host_.closeWorkbook(); }
    bool bindWorksheet(const Text& name) override { return host_.bindWorksheet(name); }
    std::vector<Text> worksheetNames() override { return host_.worksheetNames(); }
    void activate() override { host_.activate(); }
    bool worksheetProtected() override { return host_.worksheetProtected(); }
    bool worksheetHidden() override { return host_.worksheetHidden(); }

    Text value(Cell cell) override;
    void setValue(Cell cell, const Text& text) override;
    void clearContents(Cell cell) override;
    void select(Cell cell) override { host_.select(cell); }
    int colorIndex(Cell cell) override;
    void setColorIndex(Cell cell, int index) override;
    Text comment(Cell cell) override;
    void setComment(Cell cell, const Text& text) override;

    void replaceWorksheet(const Text& name) override { host_.replaceWorksheet(name); }
    void writeRows(const Text& sheet, int firstRow,
                   const std::vector<std::vector<Text>>& rows) override {
        host_.writeRows(sheet, firstRow, rows);
    }
    int usedRowCount() override { return host_.usedRowCount(); }
    int usedColumnCount() override { return host_.usedColumnCount(); }
    ColumnEnd columnEnd(ColumnCode column) override { return host_.columnEnd(column); }
    std::vector<Text> rowValues(int row, ColumnCode last) override {
        return host_.rowValues(row, last);
    }
    int activeCellRow() override { return host_.activeCellRow(); }
    void replaceInColumn(ColumnCode column, const Text& what, const Text& replacement,
                         int firstRow = 1) override {
        host_.replaceInColumn(column, what, replacement, firstRow);
    }
    void beginBulk() override { host_.beginBulk(); }
    void endBulk() override { host_.endBulk(); }
    void flush() override { host_.flush(); }
    void asOneUndoStep(const Text& title, const std::function<void()>& work) override {
        host_.asOneUndoStep(title, work);
    }
    void quit() override { host_.quit(); }
    bool closeAsked() override { return host_.closeAsked(); }
    void onDoubleClick(std::function<void()> notify) override {
        host_.onDoubleClick(std::move(notify));
    }
    std::optional<Cell> takeDoubleClickedCell() override { return host_.takeDoubleClickedCell(); }

  private:
    // What the run wrote for a row, kept aside.
    struct RowMarks {
        Text status;
        int colorIndex = 256;
        std::map<char, Text> notes;  // by column
    };
    // A row's status and note as the results sheet shows them.
    struct Earlier {
        Text status;
        Text note;
    };

    bool keptAside(Cell cell) const;
    RowMarks& marks(int row) { return rows_[row]; }

    SheetHost& host_;
    const SheetLayout layout_;
    std::map<int, RowMarks> rows_;
    std::map<int, Earlier> earlier_;
};

}  // namespace mailora
