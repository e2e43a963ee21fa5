#pragma once
// One workbook open in the office: loaded hidden, its lock questions answered, its window shown
// on request, saved in its own format or another.

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sheet/calc/calcSheet.h"
#include "sheet/csvFormat.h"

namespace mailora::calc {

struct WindowArea {
    double left, top, width;
};

class CalcWorkbook {
  public:
    // Throws Failure(hostCallFailed) when the file cannot be opened as a workbook.
    CalcWorkbook(const css::uno::Reference<css::frame::XDesktop2>& desktop,
                 const std::filesystem::path& path);

    // The workbook of that file when the user has it open in the office already (File > Open);
    // nullptr when not.
    static std::unique_ptr<CalcWorkbook> openedByUser(
        const css::uno::Reference<css::frame::XDesktop2>& desktop,
        const std::filesystem::path& path);
    // The file of the spreadsheet document in front in the office; empty when the one in front
    // is no spreadsheet or has never been saved.
    static std::filesystem::path frontFile(
        const css::uno::Reference<css::frame::XDesktop2>& desktop);

    const css::uno::Reference<css::frame::XModel>& uno() const { return model_; }
    const std::filesystem::path& path() const { return path_; }
    bool readOnly() const;
    bool heldElsewhere() const { return heldElsewhere_; }
    bool modified() const;
    // The form of the CSV file it was read from; nullopt for a workbook.
    const std::optional<CsvFormat>& csvFormat() const { return csv_; }
    // The user closed the workbook's window in the office.
    bool closedByUser() const;
    // The worksheet of that name; nullptr when there is none.
    std::unique_ptr<CalcSheet> sheet(const Text& name) const;
    // Adds an empty worksheet of that name after the last one.
    std::unique_ptr<CalcSheet> addSheet(const Text& name) const;
    // The worksheets' names in their order.
    std::vector<Text> sheetNames() const;

    // Saves in its own file and format; a CSV list in its own encoding and separator.
    void store();
    // Saves under path in the format its extension names; the workbook then lives there. A CSV
    // file is written in the form of the CSV list the workbook was read from (UTF-8 and commas
    // for a workbook).
    void storeAs(const std::filesystem::path& path);
    // Closes without saving.
    void close();
    // In a shown window, asks the user to save changes; false when the user cancels.
    bool askToClose();
    // Takes back an agreement of askToClose: the window goes on as before.
    void keepOpen();

    // The window; nullopt while it is not shown.
    std::optional<WindowArea> window() const;
    // Moves the window (no longer maximised) to left, top with the width given; its height stays.
    void moveWindow(const WindowArea& area);
    void setVisible(bool visible);
    // The sheet's first count columns shown whole in the window: the view scrolled to column A
    // and zoomed out (never in, never below minimumZoom per cent) until they fit.
    void showColumns(const CalcSheet& sheet, int count) const;
    static constexpr int minimumZoom = 50;
    void select(const css::uno::Reference<css::table::XCellRange>& range) const;
    void showSheet(const CalcSheet& sheet) const;
    // The first row of the view's selection when it lies on the sheet; nullopt for none.
    std::optional<int> cursorRow(const CalcSheet& sheet) const;
    // The document's window in front with the keyboard focus.
    void focus() const;

    // Runs writes with row height adjustment held off: it costs most of the time of a bulk write
    // of Korean text and changes no cell.
    void withoutHeightAdjust(const std::function<void()>& writes);

    // Holds the document's views from redrawing (its controllers locked and an action lock
    // taken) while the program writes many cells; unlockView redraws them once. Unlocking a view
    // that is not locked does nothing; unlockView never throws.
    void lockView();
    void unlockView() noexcept;

  private:
    CalcWorkbook(css::uno::Reference<css::frame::XModel> model, std::filesystem::path path);

    // Runs a command of the workbook's view (".uno:..."), when it has one.
    void dispatch(const char* command) const;
    void storeCsv(const std::filesystem::path& path);

    css::uno::Reference<css::frame::XModel> model_;
    std::filesystem::path path_;
    bool heldElsewhere_ = false;
    bool adjustsHeights_ = false;
    std::optional<CsvFormat> csv_;
    bool viewLocked_ = false;
};

// The file format that an extension names when saving, as a LibreOffice filter name; empty
// when there is none.
std::string saveFilterFor(const std::filesystem::path& path);

// The CSV filter's options for reading a list of that form with every column as text, and for
// writing one back in it.
std::string csvImportOptions(const CsvFormat& format);
std::string csvExportOptions(const CsvFormat& format);

}  // namespace mailora::calc
