#pragma once
// A host that passes every call on, either dropping bulk work, so that each read and write reaches
// the spreadsheet on its own (the cell-by-cell run the bulk work is measured against), or timing
// the flushes of the bulk work.

#include <chrono>

#include "sheet/sheetHost.h"

namespace mailora {

class DirectHost : public SheetHost {
  public:
    // With bulk false every bulk call is dropped; with bulk true they pass on, timed.
    explicit DirectHost(SheetHost& host, bool bulk = false) : host_(host), bulk_(bulk) {}

    double left() override { return host_.left(); }
    double top() override { return host_.top(); }
    double width() override { return host_.width(); }
    void setVisible(bool visible) override { host_.setVisible(visible); }
    void openWorkbook(const std::filesystem::path& path) override { host_.openWorkbook(path); }
    bool hasActiveWorkbook() override { return host_.hasActiveWorkbook(); }
    bool activeWorkbookReadOnly() override { return host_.activeWorkbookReadOnly(); }
    bool activeWorkbookHeldElsewhere() override { return host_.activeWorkbookHeldElsewhere(); }
    void saveWorkbookAs(const std::filesystem::path& path) override { host_.saveWorkbookAs(path); }
    void closeWorkbook() override { host_.closeWorkbook(); }
    bool bindWorksheet(const Text& name) override { return host_.bindWorksheet(name); }
    std::vector<Text> worksheetNames() override { return host_.worksheetNames(); }
    void activate() override { host_.activate(); }
    bool worksheetProtected() override { return host_.worksheetProtected(); }
    Text value(Cell cell) override { return host_.value(cell); }
    void setValue(Cell cell, const Text& text) override { host_.setValue(cell, text); }
    void clearContents(Cell cell) override { host_.clearContents(cell); }
    void select(Cell cell) override { host_.select(cell); }
    int colorIndex(Cell cell) override { return host_.colorIndex(cell); }
    void setColorIndex(Cell cell, int index) override { host_.setColorIndex(cell, index); }
    void focusWindow() override { host_.focusWindow(); }
    int activeCellRow() override { return host_.activeCellRow(); }
    Text comment(Cell cell) override { return host_.comment(cell); }
    void setComment(Cell cell, const Text& text) override { host_.setComment(cell, text); }
    std::vector<Text> comments(ColumnCode column, int firstRow, int lastRow) override {
        return host_.comments(column, firstRow, lastRow);
    }
    void setComments(ColumnCode column, const std::map<int, Text>& notes) override {
        host_.setComments(column, notes);
    }
    void replaceWorksheet(const Text& name) override { host_.replaceWorksheet(name); }
    void writeRows(const Text& sheet, int firstRow,
                   const std::vector<std::vector<Text>>& rows) override {
        host_.writeRows(sheet, firstRow, rows);
    }
    int usedRowCount() override { return host_.usedRowCount(); }
    int usedColumnCount() override { return host_.usedColumnCount(); }
    ColumnEnd columnEnd(ColumnCode column) override { return host_.columnEnd(column); }
    void replaceInColumn(ColumnCode column, const Text& what, const Text& replacement,
                         int firstRow = 1) override {
        host_.replaceInColumn(column, what, replacement, firstRow);
    }
    void beginBulk() override {
        if (bulk_) host_.beginBulk();
    }
    void endBulk() override {
        if (bulk_) timed([&] { host_.endBulk(); });
    }
    void flush() override {
        if (bulk_) timed([&] { host_.flush(); });
    }
    void quit() override { host_.quit(); }

    // Time spent in flushes and in ending bulk work, and how many there were.
    double flushSeconds = 0;
    int flushes = 0;

  private:
    template <class F>
    void timed(F f) {
        const auto start = std::chrono::steady_clock::now();
        f();
        flushSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++flushes;
    }

    SheetHost& host_;
    bool bulk_;
};

}  // namespace mailora
