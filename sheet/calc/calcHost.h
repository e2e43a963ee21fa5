#pragma once
// The spreadsheet host over LibreOffice Calc: a LibreOffice process of the host's own (private
// profile, private pipe), driven through UNO. During bulk work it reads each column once and
// holds writes back until a flush, so that long runs are not dominated by round trips.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "sheet/sheetHost.h"

namespace mailora::calc {

class CalcHost : public SheetHost {
  public:
    struct Options {
        // Without a window (tools, tests) or with LibreOffice's own window (the desktop program).
        bool headless = true;
        // The LibreOffice launcher; empty for the LibreOffice the program was built against.
        std::filesystem::path officeProgram;
        // The office's user profile, created when missing. Empty for a fresh temporary profile,
        // removed again at quit. A profile serves one host at a time: a second office on it
        // would hand its work to the first.
        std::filesystem::path profileDirectory;
        std::chrono::milliseconds startLimit{60000};
        // A call that takes longer means the office stopped responding; it is then ended.
        std::chrono::milliseconds callLimit{30000};
        // Opening, saving and closing workbooks may take longer.
        std::chrono::milliseconds documentLimit{300000};
        // During bulk work, the first change made this long after the last flush flushes the
        // held-back writes with it; without changes nothing is flushed by the clock.
        std::chrono::milliseconds flushInterval{250};
        // The language of the office's own menus and dialogs (LC_MESSAGES, "ko_KR.UTF-8"); empty
        // for the session's.
        std::string messagesLocale;
    };

    // Starts LibreOffice and connects to it. Throws Failure(hostNotInstalled) when it cannot be
    // started (a profile folder that cannot be made or written among the causes),
    // Failure(hostCallFailed) when the profile is in use by another host.
    explicit CalcHost(const Options& options);
    CalcHost();
    // Quits when quit was not called, ignoring failures.
    ~CalcHost() override;

    double left() override;
    double top() override;
    double width() override;
    void moveWindow(double left, double top, double width) override;
    void showColumns(int count) override;
    void setVisible(bool visible) override;
    void focusWindow() override;

    void openWorkbook(const std::filesystem::path& path) override;
    std::filesystem::path frontWorkbook() override;
    bool listClosed() override;
    bool hasActiveWorkbook() override;
    bool activeWorkbookReadOnly() override;
    bool activeWorkbookHeldElsewhere() override;
    void saveWorkbookAs(const std::filesystem::path& path) override;
    void closeWorkbook() override;
    bool workbookModified(const std::filesystem::path& path) override;
    void closeOtherWorkbook(const std::filesystem::path& path, bool save) override;

    bool bindWorksheet(const Text& name) override;
    std::vector<Text> worksheetNames() override;
    void activate() override;
    bool worksheetProtected() override;
    bool worksheetHidden() override;

    Text value(Cell cell) override;
    std::vector<Text> rowValues(int row, ColumnCode last) override;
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
    // The first cell of the bound sheet holding text longer than limit characters: its name
    // ("B7") and the text's length; nullopt when there is none.
    std::optional<std::pair<std::string, int>> firstTextLongerThan(int limit);
    int activeCellRow() override;

    void replaceInColumn(ColumnCode column, const Text& what, const Text& replacement,
                         int firstRow = 1) override;

    void beginBulk() override;
    void endBulk() override;
    void flush() override;

    void asOneUndoStep(const Text& title, const std::function<void()>& work) override;

    void quit() override;
    bool closeAsked() override;

    void onDoubleClick(std::function<void()> notify) override;
    std::optional<Cell> takeDoubleClickedCell() override;

    // Whether the application window is shown.
    bool visible();
    // Saves the active workbook in its own file and format (tests keep fixtures with it).
    void saveWorkbook();
    // The first row of the selection the program made.
    int selectionRow();

    // The office process (soffice.bin), 0 when it is not known; its profile and pipe. For
    // diagnostics and tests.
    int officeProcessId() const;
    // Whether the office holds the bound workbook's views from redrawing (asked of the office).
    bool viewsHeld();
    // The titles of the bound workbook's undo steps, the latest first; undo takes back the
    // latest step as the office's Edit > Undo does.
    std::vector<Text> undoTitles();
    void undo();
    const std::filesystem::path& profileDirectory() const;
    const std::string& pipeName() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mailora::calc
