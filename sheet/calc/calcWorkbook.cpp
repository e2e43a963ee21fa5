/*
 * Opens a Calc document or finds one already open, saves it, controls its window and hands out
 * CalcSheet objects for its sheets. Both constructors leave the document in model_, which the
 * other methods query for the interface they need. A CSV's format, read at loading, is kept in
 * csv_ and steers later saves, where the office writes first and settleEncoding then converts the
 * file. Window and view methods go through the current controller, which may be absent. lockView
 * and unlockView form a pair tracked by viewLocked_, and withoutHeightAdjust brackets a batch of
 * writes.
 */
#include "sheet/calc/calcWorkbook.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <com/sun/star/awt/PosSize.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XTopWindow2.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XActionLockable.hpp>
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XViewPane.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/view/DocumentZoomType.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>
#include <fstream>
#include <iterator>
#include <osl/file.hxx>
#include <rtl/ref.hxx>
#include <string_view>

#include "base/failure.h"
#include "sheet/calc/interactionHandler.h"
#include "sheet/calc/unoText.h"
#include "sheet/csvFormat.h"
#include "sheet/saveFormat.h"
#include "sheet/workbookProblem.h"

namespace mailora::calc {

using css::beans::PropertyValue;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// Filter names are keys the office looks up, so they must match its own spelling exactly. This one
// serves both loading and saving.
constexpr const char* ooxmlFilter = "Calc MS Excel 2007 XML";
constexpr const char* csvFilter = "Text - txt - csv (StarCalc)";
// The office's last column: a CSV line's fields past it are not read.
constexpr int officeColumns = 16384;

// The name must be plain ASCII, which createFromAscii requires.
PropertyValue property(const char* name, const Any& value) {
    PropertyValue p;
    p.Name = rtl::OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

Sequence<PropertyValue> sequence(const std::vector<PropertyValue>& values) {
    return Sequence<PropertyValue>(values.data(), static_cast<sal_Int32>(values.size()));
}

// Only builds the failure; the caller throws it.
WorkbookFailure unreadable(const std::filesystem::path& path, WorkbookProblem problem) {
    return WorkbookFailure(problem, "'" + path.string() + "' cannot be opened: it is " +
                                        std::string(problemWords(problem)));
}

// The office's number for the encoding it reads: RTL_TEXTENCODING_UTF8, RTL_TEXTENCODING_MS_949,
// RTL_TEXTENCODING_UNICODE (UTF-16 in the byte order of its byte-order mark).
int officeEncoding(CsvEncoding encoding) {
    switch (encoding) {
        case CsvEncoding::cp949:
            return 62;
        // One number serves both byte orders, as the byte-order mark in the file tells them apart.
        case CsvEncoding::utf16le:
        case CsvEncoding::utf16be:
            return 65535;
        case CsvEncoding::utf8:
        case CsvEncoding::utf8WithBom:
            break;
    }
    return 76;
}

// The encoding the office writes: UTF-8 stands in for UTF-16, which is made from it afterwards
// in the list's own byte order.
int officeExportEncoding(CsvEncoding encoding) {
    // settleEncoding assumes this same choice when it decodes the result, so the two must change
    // together.
    return encoding == CsvEncoding::cp949 ? 62 : 76;
}

// Rewrites the file the office wrote (UTF-8 without a byte-order mark, or code page 949) in the
// list's own encoding: with a byte-order mark, or as UTF-16. Through a new file of a name no one
// else can take, renamed over it, so no reader sees half of it. The result must read back in
// that encoding: otherwise it is removed and the save fails.
void settleEncoding(const std::filesystem::path& path, CsvEncoding encoding) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw Failure(failure::hostCallFailed, "cannot read back " + path.string());
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // What the office has just written, which need not be the encoding wanted: a UTF-16 list is
    // still UTF-8 at this point.
    const CsvEncoding written =
        encoding == CsvEncoding::cp949 ? CsvEncoding::cp949 : CsvEncoding::utf8;
    // Decoded from what was written and encoded as wanted. For UTF-16 little-endian, the syllable
    // U+AC00 goes from the bytes EA B0 80 to 00 AC.
    const std::string wanted = csvBytes(csvText(bytes, written), encoding);
    // Detected from the bytes alone, without a hint of what was intended, to prove that the list
    // can be recognised again.
    const CsvEncoding readBack = csvFormatOfBytes(wanted).encoding;
    // Code page 949 without a Korean character reads as UTF-8 as well.
    const bool plainAscii = std::all_of(
        wanted.begin(), wanted.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // A mismatch is accepted in one case: code page 949 wanted and all bytes below 0x80, where
    // both encodings have the same bytes. A single Korean character ends that exception.
    if (readBack != encoding && !(encoding == CsvEncoding::cp949 && plainAscii)) {
        // The error code form of remove does not throw, so a failed removal cannot replace the
        // failure reported next.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        throw Failure(failure::hostCallFailed, "the list would not read back in " +
                                                   std::string(csvEncodingName(encoding)) +
                                                   "; nothing was written");
    }
    // Plain UTF-8 and code page 949 often need no change, and then the office's file stays as it
    // is.
    if (wanted == bytes) return;
    // Built from the full path so the new file lies in the same directory: a rename cannot cross
    // file systems. mkstemp replaces the six X characters in place, so fresh then holds the real
    // name.
    std::string fresh = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(fresh.data());
    if (fd < 0) throw Failure(failure::hostCallFailed, "cannot write " + path.string());
    size_t done = 0;
    // write may accept fewer bytes than offered, so the loop resumes at done. An error leaves done
    // short of the size, which the test after close catches.
    while (done < wanted.size()) {
        const ssize_t n = ::write(fd, wanted.data() + done, wanted.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    struct stat info {};
    // mkstemp creates a file that only its owner can read and write. Copying the mode keeps the
    // list as accessible as the file it replaces.
    if (::stat(path.c_str(), &info) == 0) ::fchmod(fd, info.st_mode & 07777);
    // close stands first in the condition so that it runs in either case, and because it can
    // report a write error that came late. The new file is removed on failure, leaving the old one
    // in place.
    if (::close(fd) != 0 || done != wanted.size()) {
        ::unlink(fresh.c_str());
        throw Failure(failure::hostCallFailed, "cannot write " + path.string());
    }
    std::filesystem::rename(fresh, path);
}

}  // namespace

// For a comma, UTF-8 and three columns the result is "44,34,76,1,1/2/2/2/3/2,1042,false,false".
std::string csvImportOptions(const CsvFormat& format) {
    // Separator, quote, encoding, first line, every column as text (format 2), Korean, no
    // special numbers. The office saves a CSV from its window with these options, where the
    // seventh would quote every text cell: it stays off, the columns being text anyway.
    std::string columns;
    // The clamp gives at least one column, so the list is not empty for a file without fields, and
    // at most as many as the office has.
    for (int c = 1; c <= std::clamp(format.columns, 1, officeColumns); ++c) {
        if (c > 1) columns += '/';
        // Each column is a pair of number and format joined by a slash: column 3 gives "3/2".
        columns.append(std::to_string(c)).append("/2");
    }
    return std::to_string(static_cast<int>(format.separator)) + ",34," +
           std::to_string(officeEncoding(format.encoding)) + ",1," + columns + ",1042,false,false";
}

// For a tab and code page 949 the result is "9,34,62,1,,1042,false,true,true". The fifth field
// stays empty, since column formats matter on import only.
std::string csvExportOptions(const CsvFormat& format) {
    // Separator, quote, encoding, first line; text quoted only where it must be, cells as shown.
    return std::to_string(static_cast<int>(format.separator)) + ",34," +
           std::to_string(officeExportEncoding(format.encoding)) + ",1,,1042,false,true,true";
}

// An empty result means that the extension has no format to save in; storeAs turns it into a
// failure.
std::string saveFilterFor(const std::filesystem::path& path) {
    const auto format = saveFormatFor(path);
    if (!format) return {};
    switch (*format) {
        case SaveFormat::officeOpenXml:
            return ooxmlFilter;
        case SaveFormat::openDocument:
            return "calc8";
        case SaveFormat::excel97:
            return "MS Excel 97";
        case SaveFormat::csv:
            return csvFilter;
    }
    return {};
}

CalcWorkbook::CalcWorkbook(const Reference<css::frame::XDesktop2>& desktop,
                           const std::filesystem::path& path)
    : path_(path) {
    // Held here beyond the load, because the handler is asked afterwards why a file was declined
    // and whether it is held elsewhere.
    rtl::Reference<InteractionHandler> handler(new InteractionHandler);
    // The workbook comes from outside: its macros never run and its links are not refreshed.
    std::vector<PropertyValue> args{
        property("Hidden", Any(true)),
        property("InteractionHandler",
                 Any(Reference<css::task::XInteractionHandler>(handler.get()))),
        property("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        property("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)),
    };
    // The template's own extension is unknown to the office's type detection.
    if (lowerExtension(path) == ".nxl")
        args.push_back(property("FilterName", Any(rtl::OUString::createFromAscii(ooxmlFilter))));
    // A CSV list is read in its own encoding and separator, every column as text, so postcodes
    // and numbers keep their leading zeros.
    if (isCsvPath(path)) {
        // Kept in the member as well as used for this load: a later save writes the same separator
        // and encoding, and a set csv_ makes store take the CSV path.
        csv_ = readCsvFormat(path);
        args.push_back(property("FilterName", Any(rtl::OUString::createFromAscii(csvFilter))));
        args.push_back(property("FilterOptions", Any(toUno(csvImportOptions(*csv_)))));
    }
    Reference<css::lang::XComponent> component;
    try {
        // Loading can fail in two ways, by an exception or by an empty reference, and both are
        // answered from what the handler noted.
        component = desktop->loadComponentFromURL(fileUrl(path), "_blank", 0, sequence(args));
    } catch (const css::uno::Exception&) {
        // The office's words for a file it cannot read are a source location.
        if (const auto problem = handler->declinedProblem()) throw unreadable(path, *problem);
        // Without a noted problem the office's exception goes on unchanged.
        throw;
    }
    if (!component.is()) {
        if (const auto problem = handler->declinedProblem()) throw unreadable(path, *problem);
        // The reason may be empty, in which case the message ends without a colon.
        const std::string why = handler->declined();
        throw Failure(failure::hostCallFailed, "'" + path.string() + "' could not be opened" +
                                                   (why.empty() ? "" : ": ") + why);
    }
    // The office may load the file as another kind of document, such as a text. It is closed here
    // because no destructor runs for an object whose constructor throws, and the hidden document
    // would stay open.
    if (!Reference<css::sheet::XSpreadsheetDocument>(component, UNO_QUERY).is()) {
        Reference<css::util::XCloseable>(component, UNO_QUERY_THROW)->close(true);
        throw WorkbookFailure(WorkbookProblem::damaged,
                              "'" + path.string() + "' is not a workbook");
    }
    model_.set(component, UNO_QUERY_THROW);
    // Read after the load, since the handler learns it while the office is loading.
    heldElsewhere_ = handler->heldElsewhere();
    // Remembers the document's own setting, so that withoutHeightAdjust does not switch the
    // adjustment on where it was off.
    Reference<css::beans::XPropertySet>(model_, UNO_QUERY_THROW)
        ->getPropertyValue("IsAdjustHeightEnabled") >>= adjustsHeights_;
}

// Wraps a document that is already open and loads nothing. csv_ is not filled here, so store uses
// the model's plain store, and storeAs to a CSV uses the default CsvFormat.
CalcWorkbook::CalcWorkbook(Reference<css::frame::XModel> model, std::filesystem::path path)
    : model_(std::move(model)), path_(std::move(path)) {
    Reference<css::beans::XPropertySet>(model_, UNO_QUERY_THROW)
        ->getPropertyValue("IsAdjustHeightEnabled") >>= adjustsHeights_;
}

// Returns null if no open spreadsheet has this file's URL. The comparison is exact, so it depends
// on fileUrl spelling the path as the office does.
std::unique_ptr<CalcWorkbook> CalcWorkbook::openedByUser(
    const Reference<css::frame::XDesktop2>& desktop, const std::filesystem::path& path) {
    const rtl::OUString url = fileUrl(path);
    auto components = desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        // Queried without throwing, because open components need not be documents with a model.
        Reference<css::frame::XModel> model(components->nextElement(), UNO_QUERY);
        if (model.is() && model->getURL() == url &&
            Reference<css::sheet::XSpreadsheetDocument>(model, UNO_QUERY).is())
            return std::unique_ptr<CalcWorkbook>(new CalcWorkbook(model, path));
    }
    return nullptr;
}

std::filesystem::path CalcWorkbook::frontFile(const Reference<css::frame::XDesktop2>& desktop) {
    Reference<css::frame::XModel> model(desktop->getCurrentComponent(), UNO_QUERY);
    if (!model.is() || !Reference<css::sheet::XSpreadsheetDocument>(model, UNO_QUERY).is())
        return {};
    rtl::OUString path;
    // A new document that was not saved yet has an empty URL, and one that is not a local file has
    // no system path. Both give an empty path, like having no spreadsheet in front.
    if (model->getURL().isEmpty() ||
        osl::FileBase::getSystemPathFromFileURL(model->getURL(), path) != osl::FileBase::E_None)
        return {};
    return std::filesystem::path(utf8(path));
}

bool CalcWorkbook::readOnly() const {
    return Reference<css::frame::XStorable>(model_, UNO_QUERY_THROW)->isReadonly();
}

// Two signs count as closed: a model that is disposed, which throws when called, and one that has
// lost its last controller. Other exceptions reach the caller.
bool CalcWorkbook::closedByUser() const {
    try {
        return !model_->getCurrentController().is();
    } catch (const css::lang::DisposedException&) {
        return true;
    }
}

bool CalcWorkbook::modified() const {
    return Reference<css::util::XModifiable>(model_, UNO_QUERY_THROW)->isModified();
}

std::unique_ptr<CalcSheet> CalcWorkbook::sheet(const Text& name) const {
    Reference<css::sheet::XSpreadsheetDocument> document(model_, UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> sheets(document->getSheets(), UNO_QUERY_THROW);
    const rtl::OUString unoName = toUno(name);
    // Asked first because getByName throws for an unknown name, while callers get null here.
    if (!sheets->hasByName(unoName)) return nullptr;
    return std::make_unique<CalcSheet>(
        Reference<css::sheet::XSpreadsheet>(sheets->getByName(unoName), UNO_QUERY_THROW),
        Reference<css::lang::XMultiServiceFactory>(model_, UNO_QUERY_THROW));
}

std::unique_ptr<CalcSheet> CalcWorkbook::addSheet(const Text& name) const {
    Reference<css::sheet::XSpreadsheetDocument> document(model_, UNO_QUERY_THROW);
    const auto sheets = document->getSheets();
    // Positions start at 0, so the count is the place after the last sheet: with three sheets at 0
    // to 2, the new one goes to 3.
    const sal_Int16 count = static_cast<sal_Int16>(
        Reference<css::container::XIndexAccess>(sheets, UNO_QUERY_THROW)->getCount());
    sheets->insertNewByName(toUno(name), count);
    return sheet(name);
}

std::vector<Text> CalcWorkbook::sheetNames() const {
    Reference<css::sheet::XSpreadsheetDocument> document(model_, UNO_QUERY_THROW);
    const auto names = document->getSheets()->getElementNames();
    std::vector<Text> out;
    out.reserve(names.getLength());
    for (const auto& name : names) out.push_back(fromUno(name));
    return out;
}

void CalcWorkbook::store() {
    // Checked before saving, so the failure names the file instead of carrying the office's own
    // error.
    if (readOnly())
        throw Failure(failure::hostCallFailed,
                      "'" + path_.string() + "' is read-only and cannot be saved in place");
    // A CSV cannot use the plain store below: its export options and the conversion that follows
    // belong to storeCsv.
    if (csv_) {
        storeCsv(path_);
        return;
    }
    Reference<css::frame::XStorable>(model_, UNO_QUERY_THROW)->store();
}

void CalcWorkbook::storeCsv(const std::filesystem::path& path) {
    // A workbook that was not loaded as CSV has no format of its own and takes the default one.
    const CsvFormat format = csv_.value_or(CsvFormat{});
    Reference<css::frame::XStorable>(model_, UNO_QUERY_THROW)
        ->storeAsURL(
            fileUrl(path),
            sequence({property("FilterName", Any(rtl::OUString::createFromAscii(csvFilter))),
                      property("FilterOptions", Any(toUno(csvExportOptions(format)))),
                      property("Overwrite", Any(true))}));
    // Must follow the save, because it works on the file the office has just written.
    settleEncoding(path, format.encoding);
}

void CalcWorkbook::storeAs(const std::filesystem::path& path) {
    // Settled before anything is written, so an unsupported extension leaves the document and its
    // path untouched.
    const std::string filter = saveFilterFor(path);
    if (filter.empty())
        throw Failure(failure::hostCallFailed,
                      "cannot save a workbook as '" + path.extension().string() + "'");
    if (isCsvPath(path))
        storeCsv(path);
    else
        Reference<css::frame::XStorable>(model_, UNO_QUERY_THROW)
            ->storeAsURL(fileUrl(path), sequence({property("FilterName", Any(toUno(filter))),
                                                  property("Overwrite", Any(true))}));
    // A workbook opened read-only stays so in a new file of its own, until its view leaves the
    // read-only mode (no reload: the new file is open for writing already).
    if (readOnly()) dispatch(".uno:EditDoc");
    // Reached only after the save went through; a throw above keeps the old path. The new file is
    // this workbook's own, so the earlier hold no longer applies.
    path_ = path;
    heldElsewhere_ = false;
}

// The command must begin with ".uno:". Without a controller, or when the frame offers no target
// for the command, nothing happens.
void CalcWorkbook::dispatch(const char* command) const {
    auto controller = model_->getCurrentController();
    if (!controller.is()) return;
    css::util::URL url;
    url.Complete = rtl::OUString::createFromAscii(command);
    // The URL is split by hand: ".uno:EditDoc" has a protocol of five characters, which leaves
    // "EditDoc" as the path.
    url.Main = url.Complete;
    url.Protocol = ".uno:";
    url.Path = url.Complete.copy(url.Protocol.getLength());
    auto target = Reference<css::frame::XDispatchProvider>(controller->getFrame(), UNO_QUERY_THROW)
                      ->queryDispatch(url, rtl::OUString(), 0);
    // SynchronMode makes the call wait for the command, so that storeAs continues with its effect
    // in place.
    if (target.is()) target->dispatch(url, sequence({property("SynchronMode", Any(true))}));
}

void CalcWorkbook::close() {
    // With true, a listener that vetoes the close takes over the duty to close later. The veto
    // itself still arrives here as an exception.
    Reference<css::util::XCloseable>(model_, UNO_QUERY_THROW)->close(true);
}

// suspend(true) lets the controller ask the user about unsaved changes and returns false on
// refusal. After a yes the view is suspended, so the caller must follow with close or keepOpen.
// Without a controller there is nobody to ask and the answer is true.
bool CalcWorkbook::askToClose() {
    auto controller = model_->getCurrentController();
    return !controller.is() || controller->suspend(true);
}

// Takes back the suspension left by askToClose, so that the view works again.
void CalcWorkbook::keepOpen() {
    if (auto controller = model_->getCurrentController(); controller.is())
        controller->suspend(false);
}

std::optional<WindowArea> CalcWorkbook::window() const {
    auto controller = model_->getCurrentController();
    if (!controller.is()) return std::nullopt;
    auto window = controller->getFrame()->getContainerWindow();
    const auto r = window->getPosSize();
    // A window without a width has no usable place yet and is reported as none.
    if (r.Width <= 0) return std::nullopt;
    return WindowArea{static_cast<double>(r.X), static_cast<double>(r.Y),
                      static_cast<double>(r.Width)};
}

void CalcWorkbook::moveWindow(const WindowArea& area) {
    auto controller = model_->getCurrentController();
    if (!controller.is()) return;
    auto window = controller->getFrame()->getContainerWindow();
    // A maximised window ignores a new size.
    if (Reference<css::awt::XTopWindow2> top(window, UNO_QUERY); top.is() && top->getIsMaximized())
        top->setIsMaximized(false);
    // The flags select position and width only, so the height of 0 is ignored and the window keeps
    // its own. Fractions are cut off: 100.9 becomes 100.
    window->setPosSize(static_cast<sal_Int32>(area.left), static_cast<sal_Int32>(area.top),
                       static_cast<sal_Int32>(area.width), 0,
                       css::awt::PosSize::X | css::awt::PosSize::Y | css::awt::PosSize::WIDTH);
}

void CalcWorkbook::setVisible(bool visible) {
    auto controller = model_->getCurrentController();
    if (!controller.is()) return;
    auto window = controller->getFrame()->getContainerWindow();
    // Shown before it is brought to the front.
    window->setVisible(visible);
    if (visible)
        if (Reference<css::awt::XTopWindow> top(window, UNO_QUERY); top.is()) top->toFront();
}

void CalcWorkbook::showColumns(const CalcSheet& sheet, int count) const {
    if (count <= 0) return;
    // Queried without throwing: a missing controller, or a view without panes, simply ends the
    // call.
    Reference<css::sheet::XViewPane> pane(model_->getCurrentController(), UNO_QUERY);
    Reference<css::beans::XPropertySet> settings(pane, UNO_QUERY);
    Reference<css::sheet::XSpreadsheetView> view(pane, UNO_QUERY);
    if (!pane.is() || !settings.is() || !view.is()) return;
    // The pane shows the active sheet, so measuring and zooming make sense only if that is the
    // given one. Sheets are compared by position.
    Reference<css::sheet::XCellRangeAddressable> shown(view->getActiveSheet(), UNO_QUERY);
    Reference<css::sheet::XCellRangeAddressable> bound(sheet.uno(), UNO_QUERY);
    if (!shown.is() || !bound.is() ||
        shown->getRangeAddress().Sheet != bound->getRangeAddress().Sheet)
        return;
    // Scrolled to column A first, as the end of the visible range equals a count of columns only
    // when it starts at 0.
    pane->setFirstVisibleColumn(0);
    // The last column the pane shows may be cut at the window's edge: the columns fit when one
    // more is visible. Each step zooms out by the share of the columns that did not show.
    sal_Int16 zoom = 100;
    settings->getPropertyValue("ZoomValue") >>= zoom;
    // The limit ends the zooming even if the columns do not come to fit.
    for (int step = 0; step < 8; ++step) {
        // Read again in each step, since the zoom just set changes what the pane shows.
        const auto visible = pane->getVisibleRange();
        // A pane not laid out yet shows no column whole: nothing to measure by.
        if (visible.EndColumn < 1 || visible.StartColumn != 0) return;
        // EndColumn is 0-based, so it also counts the columns before the last visible one. With
        // count 5, a value of 5 means A to F are visible and A to E are whole.
        if (visible.EndColumn >= count || zoom <= minimumZoom) return;
        const int fitting = std::max<int>(1, visible.EndColumn);
        // With count 10, zoom 100 and EndColumn 6, the share gives 100 * 6 / 10 = 60. With
        // EndColumn 9 and zoom 40 the share is 36, but the drop of at least 5 gives 35. The result
        // does not go below minimumZoom.
        const int next = std::max(minimumZoom, std::min(zoom - 5, zoom * fitting / count));
        zoom = static_cast<sal_Int16>(next);
        // Set before the value, because a view that fits its zoom to the page would not follow a
        // plain percentage.
        settings->setPropertyValue("ZoomType", Any(css::view::DocumentZoomType::BY_VALUE));
        settings->setPropertyValue("ZoomValue", Any(zoom));
    }
}

std::optional<int> CalcWorkbook::cursorRow(const CalcSheet& sheet) const {
    Reference<css::view::XSelectionSupplier> view(model_->getCurrentController(), UNO_QUERY);
    if (!view.is()) return std::nullopt;
    // A selection that is not a single range, such as a drawn object or several ranges, fails this
    // query and gives no row.
    Reference<css::sheet::XCellRangeAddressable> selected(view->getSelection(), UNO_QUERY);
    Reference<css::sheet::XCellRangeAddressable> bound(sheet.uno(), UNO_QUERY);
    if (!selected.is() || !bound.is()) return std::nullopt;
    const auto address = selected->getRangeAddress();
    if (address.Sheet != bound->getRangeAddress().Sheet) return std::nullopt;
    // The first row of the selection, made 1-based: C5:D9 gives 5.
    return address.StartRow + 1;
}

void CalcWorkbook::focus() const {
    auto controller = model_->getCurrentController();
    if (!controller.is()) return;
    auto window = controller->getFrame()->getContainerWindow();
    // Raising the window and giving it the keyboard are separate steps, and not every window
    // supports the first.
    if (Reference<css::awt::XTopWindow> top(window, UNO_QUERY); top.is()) top->toFront();
    window->setFocus();
}

void CalcWorkbook::select(const Reference<css::table::XCellRange>& range) const {
    Reference<css::view::XSelectionSupplier> view(model_->getCurrentController(), UNO_QUERY);
    // Does nothing without a view, as a selection belongs to the view and not to the document.
    if (view.is()) view->select(Any(range));
}

void CalcWorkbook::showSheet(const CalcSheet& sheet) const {
    Reference<css::sheet::XSpreadsheetView> view(model_->getCurrentController(), UNO_QUERY);
    if (view.is()) view->setActiveSheet(sheet.uno());
}

// Runs writes with automatic row heights switched off, which spares the office from measuring rows
// after each write. Calls must not nest: an inner one would switch the adjustment on again while
// the outer one is still writing.
void CalcWorkbook::withoutHeightAdjust(const std::function<void()>& writes) {
    if (!adjustsHeights_) {
        writes();
        return;
    }
    Reference<css::beans::XPropertySet> document(model_, UNO_QUERY_THROW);
    document->setPropertyValue("IsAdjustHeightEnabled", Any(false));
    try {
        writes();
    } catch (...) {
        // An error while switching back is dropped so that the exception from writes is the one
        // that reaches the caller.
        try {
            document->setPropertyValue("IsAdjustHeightEnabled", Any(true));
        } catch (const css::uno::Exception&) {
        }
        throw;
    }
    // Outside the try block, so after successful writes a failure to switch back is reported.
    document->setPropertyValue("IsAdjustHeightEnabled", Any(true));
}

void CalcWorkbook::lockView() {
    // A second call takes no further locks, so one unlockView is enough however often lockView was
    // called.
    if (viewLocked_) return;
    model_->lockControllers();
    Reference<css::document::XActionLockable> actions(model_, UNO_QUERY);
    try {
        if (actions.is()) actions->addActionLock();
    } catch (...) {
        // viewLocked_ is still false here and unlockView would do nothing, so the first lock has
        // to be released on the spot.
        model_->unlockControllers();
        throw;
    }
    viewLocked_ = true;
}

// Being noexcept, it must swallow exceptions, since one that escaped would end the program. That
// also lets it run during cleanup after the document has gone.
void CalcWorkbook::unlockView() noexcept {
    if (!viewLocked_) return;
    // Cleared before the calls, so a failure does not lead to a second release later.
    viewLocked_ = false;
    try {
        Reference<css::document::XActionLockable> actions(model_, UNO_QUERY);
        if (actions.is()) actions->removeActionLock();
    } catch (...) {
    }
    // A try block of its own, so the controllers are released even if removing the action lock
    // failed. The locks come off in reverse order of lockView.
    try {
        model_->unlockControllers();
    } catch (...) {
    }
}

}  // namespace mailora::calc
