/*
 * Hands calls and their results straight through to another SheetHost held by reference, keeping
 * no state of its own. A subclass overrides the calls it wants to change and can still reach the
 * wrapped host through host_. Control does not come back here once a call is passed on: when the
 * wrapped host builds one call out of others, it uses its own versions, not the subclass's
 * overrides. Calls that belong together therefore have to be overridden together.
 */
#pragma once
// A host that passes every call on to another one: the base of hosts that stand between the
// program and the spreadsheet and change a few calls only. Every call is passed on here, so a
// call the interface gains later reaches the spreadsheet instead of falling to a default.

#include "sheet/sheetHost.h"

namespace mailora {

class ForwardingHost : public SheetHost {
  public:
    // The wrapped host is borrowed, not owned: it must outlive this object, and destroying this
    // object does not quit it.
    explicit ForwardingHost(SheetHost& host) : host_(host) {}

    double left() override { return host_.left(); }
    double top() override { return host_.top(); }
    double width() override { return host_.width(); }
    void moveWindow(double left, double top, double width) override {
        host_.moveWindow(left, top, width);
    }
    void showColumns(int count) override { host_.showColumns(count); }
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
    bool workbookModified(const std::filesystem::path& path) override {
        return host_.workbookModified(path);
    }
    void closeOtherWorkbook(const std::filesystem::path& path, bool save) override {
        host_.closeOtherWorkbook(path, save);
    }

    bool bindWorksheet(const Text& name) override { return host_.bindWorksheet(name); }
    std::vector<Text> worksheetNames() override { return host_.worksheetNames(); }
    void activate() override { host_.activate(); }
    bool worksheetProtected() override { return host_.worksheetProtected(); }
    bool worksheetHidden() override { return host_.worksheetHidden(); }

    Text value(Cell cell) override { return host_.value(cell); }
    // SheetHost's default would loop over value() on this object; passing the call on keeps the
    // wrapped host's one-call reading, but skips a subclass's value(). A subclass that changes
    // value() must change rowValues() too.
    std::vector<Text> rowValues(int row, ColumnCode last) override {
        return host_.rowValues(row, last);
    }
    void setValue(Cell cell, const Text& text) override { host_.setValue(cell, text); }
    void clearContents(Cell cell) override { host_.clearContents(cell); }
    void select(Cell cell) override { host_.select(cell); }
    int colorIndex(Cell cell) override { return host_.colorIndex(cell); }
    void setColorIndex(Cell cell, int index) override { host_.setColorIndex(cell, index); }
    Text comment(Cell cell) override { return host_.comment(cell); }
    void setComment(Cell cell, const Text& text) override { host_.setComment(cell, text); }
    // The same holds for notes: a subclass's comment() and setComment() are not consulted by
    // comments() and setComments().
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
    int activeCellRow() override { return host_.activeCellRow(); }
    // C++ takes a default argument from the static type of the call, so firstRow = 1 is repeated
    // here to match SheetHost; without it, a call through a ForwardingHost would have to name the
    // row.
    void replaceInColumn(ColumnCode column, const Text& what, const Text& replacement,
                         int firstRow = 1) override {
        host_.replaceInColumn(column, what, replacement, firstRow);
    }

    // The nesting of bulk work is left to the wrapped host, so a subclass that holds back a
    // beginBulk must hold back its endBulk as well.
    void beginBulk() override { host_.beginBulk(); }
    void endBulk() override { host_.endBulk(); }
    void flush() override { host_.flush(); }
    void asOneUndoStep(const Text& title, const std::function<void()>& work) override {
        host_.asOneUndoStep(title, work);
    }
    void quit() override { host_.quit(); }
    // Passed on rather than left to the default, which would quit without asking; a subclass's
    // quit() is not run from here.
    bool closeAsked() override { return host_.closeAsked(); }
    void onDoubleClick(std::function<void()> notify) override {
        host_.onDoubleClick(std::move(notify));
    }
    std::optional<Cell> takeDoubleClickedCell() override { return host_.takeDoubleClickedCell(); }

  protected:
    SheetHost& host_;
};

}  // namespace mailora
