#include "sheet/calc/calcHost.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "base/encoding.h"
#include "base/failure.h"
#include "base/temporaryFolder.h"
#include "sheet/calc/calcWorkbook.h"
#include "sheet/calc/doubleClickWatch.h"
#include "sheet/calc/lockFile.h"
#include "sheet/calc/office.h"
#include "sheet/calc/officeSettings.h"
#include "sheet/calc/unoText.h"
#include "sheet/calc/watchdog.h"
#include "sheet/caselessReplace.h"

namespace mailora::calc {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

namespace {

// A fresh profile would greet its first window with a tip dialog; the desktop program's window
// is the user's spreadsheet, so nothing may stand in front of it.
void quietFirstStart(const Reference<css::uno::XComponentContext>& context) {
    try {
        // The provider takes its arguments as a sequence of Any, here a single PropertyValue
        // naming the node to open. The update access it returns only stages a change;
        // commitChanges() writes it.
        auto provider = css::configuration::theDefaultProvider::get(context);
        css::beans::PropertyValue path;
        path.Name = "nodepath";
        path.Value <<= rtl::OUString("/org.openoffice.Office.Common/Misc");
        css::uno::Sequence<Any> args(1);
        args.getArray()[0] <<= path;
        Reference<css::beans::XPropertySet> misc(
            provider->createInstanceWithArguments(
                "com.sun.star.configuration.ConfigurationUpdateAccess", args),
            UNO_QUERY_THROW);
        misc->setPropertyValue("ShowTipOfTheDay", Any(false));
        Reference<css::util::XChangesBatch>(misc, UNO_QUERY_THROW)->commitChanges();
    } catch (const css::uno::Exception&) {
        // Only a dialog more at the first start.
    }
}

}  // namespace

struct CalcHost::Impl {
    struct Selection {
        ColumnCode column = 'A';
        int row = 1;
        bool wholeColumn = false;
    };

    Options options;
    std::filesystem::path profile;
    bool ownsProfile = false;
    int profileLock = -1;
    std::string profileUrl;
    // Declared so that they are destroyed in the right order: the watchdog (which may end the
    // process) before the office, office references before both.
    std::unique_ptr<Office> office;
    std::unique_ptr<Watchdog> watchdog;
    std::vector<std::unique_ptr<CalcWorkbook>> workbooks;  // the last one is active
    std::unique_ptr<CalcSheet> sheet;
    CalcWorkbook* sheetBook = nullptr;
    CalcWorkbook* lockedBook = nullptr;  // whose views bulk work holds from redrawing
    SheetCache cache;
    int bulkDepth = 0;
    // Open undo steps: the writes made in one are written so that its undo takes them back.
    int undoDepth = 0;
    Clock::time_point lastFlush = Clock::now();
    Selection selection;
    // False while the window's cursor lags behind selection; flushAll() catches up and sets it
    // again.
    bool selectionShown = true;
    // Cells were written since the cache's columns were read: the formula results held may be
    // out of date.
    bool writtenSinceRead = false;
    bool shown = false;
    std::optional<WindowArea> workArea;
    // Set by markGone() when the office is found lost, and not taken back: guarded() then refuses
    // at once instead of calling over a dead bridge.
    bool gone = false;
    bool quitDone = false;
    bool asked = false;  // the user answered every save question already
    DoubleClickWatch clicks;

    // No destructor of Impl runs when its constructor throws, so the profile is given back here by
    // hand. The watchdog goes before the office because its callback uses the office, and both go
    // before the folder that the office writes to.
    explicit Impl(const Options& o) : options(o) {
        takeProfile();
        try {
            startOffice();
        } catch (...) {
            watchdog.reset();
            office.reset();
            releaseProfile(true);
            throw;
        }
    }

    void takeProfile() {
        if (options.profileDirectory.empty()) {
            try {
                profile = makeTemporaryFolder("mailora-office");
            } catch (const std::filesystem::filesystem_error& e) {
                throw Failure(
                    failure::hostNotInstalled,
                    "no temporary folder for the LibreOffice profile: " + e.code().message());
            }
            ownsProfile = true;
        } else {
            profile = std::filesystem::absolute(options.profileDirectory);
            std::error_code ec;
            std::filesystem::create_directories(profile, ec);
            if (ec) throw unusableProfile(ec.message());
        }
        const auto lockPath = profile / "mailora-host.lock";
        profileLock = open(lockPath.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (profileLock < 0) {
            const int error = errno;
            releaseProfile(true);
            throw unusableProfile(std::strerror(error));
        }
        if (flock(profileLock, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            releaseProfile(true);
            if (error == EWOULDBLOCK)
                throw Failure(failure::hostCallFailed,
                              "the LibreOffice profile " + profile.string() +
                                  " is in use by another spreadsheet host");
            throw unusableProfile(std::strerror(error));
        }
        profileUrl = utf8(fileUrl(profile));
        // An office left to the user on this profile still runs: a new office on it would hand
        // its work to that one, so this host takes another profile.
        if (leftOfficeRuns()) {
            releaseProfile(true);
            throw Failure(failure::hostCallFailed,
                          "the LibreOffice profile " + profile.string() +
                              " is in use by an office left open by an earlier run");
        }
    }

    std::filesystem::path leftOfficeMark() const { return profile / "mailora-left-office"; }

    // True only if the marked process still runs as an office on this very profile. A mark that
    // cannot be read, names pid 1 or less, or names a process that has ended or is something else
    // is removed, so it cannot block the profile again.
    bool leftOfficeRuns() const {
        std::ifstream mark(leftOfficeMark());
        long pid = 0;
        if (!(mark >> pid) || pid <= 1) {
            std::error_code ec;
            std::filesystem::remove(leftOfficeMark(), ec);
            return false;
        }
        // The kernel separates the arguments in cmdline with NUL bytes, not line ends, so one
        // getline normally takes them all. Looking for the profile's URL as well as the program
        // guards against a pid that has since passed to another process.
        std::ifstream command("/proc/" + std::to_string(pid) + "/cmdline");
        std::string line;
        std::getline(command, line);
        if (line.find("soffice") != std::string::npos && line.find(profileUrl) != std::string::npos)
            return true;
        std::error_code ec;
        std::filesystem::remove(leftOfficeMark(), ec);
        return false;
    }

    Failure unusableProfile(const std::string& reason) const {
        return Failure(failure::hostNotInstalled, "the LibreOffice profile " + profile.string() +
                                                      " cannot be used: " + reason);
    }

    // Only a folder made by takeProfile() is ever deleted; a directory named in the options stays
    // whatever remove says. With remove false a temporary folder stays too, which an office left
    // to the user needs.
    void releaseProfile(bool remove) {
        if (profileLock >= 0) close(profileLock);
        profileLock = -1;
        std::error_code ec;
        if (remove && ownsProfile) std::filesystem::remove_all(profile, ec);
    }

    void startOffice() {
        // The office's temporary files go into the profile: what a crash leaves goes with it.
        const auto temporary = profile / "tmp";
        std::error_code ec;
        // A failure here does not stop the start: the office is then given an empty path in place
        // of the temporary folder.
        std::filesystem::create_directories(temporary, ec);
        office = std::make_unique<Office>(
            options.officeProgram, options.headless, profileUrl, options.startLimit,
            ec ? std::filesystem::path() : temporary, options.messagesLocale);
        // Created after the office because its callback reaches through office; the start itself
        // is bounded by startLimit instead. For the same reason the watchdog must be reset before
        // the office is.
        watchdog = std::make_unique<Watchdog>([this] { office->process().killOffice(); });
        if (!options.headless) {
            Watchdog::Guard guard(*watchdog, options.callLimit);
            quietFirstStart(office->connection().context());
        }
    }

    // Any one sign is enough: the watchdog ended it, the connection is disposed, or the process is
    // not running. While the office's own process id is still 0, the launcher's state stands in
    // for it.
    bool officeLost() const {
        OfficeProcess& process = office->process();
        const bool running =
            process.officeId() != 0 ? process.officeRunning() : process.launcherRunning();
        return watchdog->fired() || office->connection().disposed() || !running;
    }

    Failure goneFailure() const {
        // Tested first, because after quit() the process has ended as well and would otherwise be
        // reported as a crash.
        if (quitDone) return Failure(failure::hostGoneAway, "LibreOffice has been closed");
        if (watchdog->fired())
            return Failure(failure::hostGoneAway, "LibreOffice stopped responding and was ended");
        return Failure(failure::hostGoneAway,
                       "LibreOffice has gone away: its process ended or its connection broke");
    }

    Failure markGone() {
        gone = true;
        clearCache();
        return goneFailure();
    }

    // A call whose bridge broke may return a moment before the bridge says so.
    Failure translate(const std::string& message, bool mayBeBroken) {
        // Waits up to 10 times 20 ms, 200 ms in all, and stops early once the loss shows. Without
        // the wait a broken bridge could be reported as a refused call, and gone would stay unset.
        for (int i = 0; mayBeBroken && i < 10 && !officeLost(); ++i)
            std::this_thread::sleep_for(milliseconds(20));
        if (officeLost()) return markGone();
        return Failure(failure::hostCallFailed,
                       message.empty() ? "LibreOffice refused the call" : message);
    }

    // Runs one host operation: ended by the watchdog after limit, its UNO failures translated.
    template <class Body>
    auto guarded(milliseconds limit, Body&& body) -> decltype(body()) {
        if (gone || quitDone) throw goneFailure();
        Watchdog::Guard guard(*watchdog, limit);
        // The handlers run from the most derived type to the base: DisposedException is a
        // RuntimeException, which is a UNO Exception, so another order would hide the
        // closed-window case. A plain Exception is an answer from a working bridge, hence no wait
        // for a break there.
        try {
            return body();
        } catch (const css::lang::DisposedException&) {
            // A workbook whose window the user closed is disposed; the office may still run.
            for (int i = 0; i < 10 && !officeLost(); ++i)
                std::this_thread::sleep_for(milliseconds(20));
            if (officeLost()) throw markGone();
            throw Failure(failure::hostCallFailed, "the workbook's window was closed");
        } catch (const css::uno::RuntimeException& e) {
            throw translate(utf8(e.Message), true);
        } catch (const css::uno::Exception& e) {
            throw translate(utf8(e.Message), false);
        } catch (const std::filesystem::filesystem_error& e) {
            throw Failure(failure::hostCallFailed, e.what());
        }
    }
    template <class Body>
    auto guarded(Body&& body) -> decltype(body()) {
        return guarded(options.callLimit, std::forward<Body>(body));
    }

    CalcWorkbook& activeWorkbook() {
        if (workbooks.empty()) throw Failure(failure::hostCallFailed, "no workbook is open");
        return *workbooks.back();
    }

    CalcSheet& boundSheet() {
        if (!sheet) throw Failure(failure::hostCallFailed, "no worksheet is bound");
        return *sheet;
    }

    // The shown workbooks' views are watched for double-clicks.
    void watchShown() {
        if (options.headless || !shown) return;
        for (const auto& book : workbooks) clicks.watch(book->uno()->getCurrentController());
    }

    // Drops the bound sheet with everything that refers to it, unwritten changes included; callers
    // that want those kept flush first. The selection returns to A1 and counts as shown, so the
    // next flush moves no cursor.
    void unbind() {
        sheet.reset();
        sheetBook = nullptr;
        clearCache();
        selection = Selection{};
        selectionShown = true;
    }

    void clearCache() {
        cache.clear();
        writtenSinceRead = false;
    }

    void apply(const SheetCache::Plan& plan) {
        writtenSinceRead = true;
        CalcSheet& s = boundSheet();
        auto writes = [&] {
            for (const auto& run : plan.runs) s.writeRun(run, undoDepth > 0);
            for (const auto& [cell, text] : plan.cells) s.writeCell(cell, text);
            for (const auto& [index, ranges] : plan.fills) s.fill(index, ranges);
        };
        // Every write, even of one cell, goes without row height adjustment: a row whose height
        // changes moves every note of the sheet, and on a sheet with thousands of notes one
        // colour or one cleared cell cost the office close to a second.
        sheetBook->withoutHeightAdjust(writes);
    }

    // A shown window is not redrawn during bulk work: the bound workbook's views are locked at
    // its start and unlocked, once, at its end or on any way out.
    void lockView() {
        // Does nothing if a book is already locked, so one lock is matched by one unlock.
        if (options.headless || !sheetBook || lockedBook) return;
        sheetBook->lockView();
        lockedBook = sheetBook;
    }
    void unlockView() noexcept {
        if (!lockedBook) return;
        // The book is remembered apart from sheetBook because another sheet may be bound during
        // bulk work, and the unlock must go to the book that was locked. After the office is lost
        // there is nothing left to unlock.
        CalcWorkbook* book = lockedBook;
        lockedBook = nullptr;
        if (!gone) book->unlockView();
    }

    void flushWrites() {
        if (cache.hasPending()) apply(cache.takePlan());
        if (cache.hasPendingNotes())
            for (const auto& [column, notes] : cache.takeNotes()) writeNotes(column, notes);
    }

    // Each note costs the office more than the call that adds it: views not held from redrawing
    // follow every note, which doubles that cost, shown or not.
    void writeNotes(ColumnCode column, const std::map<int, Text>& notes) {
        CalcSheet& s = boundSheet();
        CalcWorkbook& book = *sheetBook;
        const bool hold = lockedBook != &book;
        if (hold) book.lockView();
        try {
            s.writeNotes(column, notes);
        } catch (...) {
            if (hold) book.unlockView();
            throw;
        }
        if (hold) book.unlockView();
    }

    void flushAll() {
        // Writes go first, then the cursor, so the selection lands on a sheet that already has its
        // new contents. Headless, the cursor step is skipped and selection alone carries the
        // position.
        flushWrites();
        if (!selectionShown && sheet && !options.headless)
            sheetBook->select(selection.wholeColumn
                                  ? sheet->column(selection.column)
                                  : sheet->range({selection.column, selection.row}));
        selectionShown = true;
        lastFlush = Clock::now();
    }

    // Outside bulk work a change reaches the sheet at once; during it, at the flush interval,
    // unless the views are locked and would show nothing of it.
    void changed() {
        if (bulkDepth == 0) return flushAll();
        // With the views locked, changes wait for endBulk(), an explicit flush or a read that
        // needs them written. With them unlocked, the time since lastFlush decides, and it is
        // tested only when a change arrives; no timer runs.
        if (!lockedBook && Clock::now() - lastFlush >= options.flushInterval) flushAll();
    }

    void ensureColumn(ColumnCode column) {
        if (cache.hasColumn(column)) return;
        flushWrites();
        CalcSheet& s = boundSheet();
        cache.addColumn(column, s.readColumn(column, s.usedEndRow()));
    }

    WindowArea area() {
        // The active workbook's window is asked each time, since the user may move it. The
        // screen's work area is the fallback when nothing is shown or no window is found; it is
        // fetched once and then reused.
        if (!workbooks.empty() && shown)
            if (auto window = workbooks.back()->window()) return *window;
        if (!workArea) {
            const auto r = css::awt::Toolkit::create(office->connection().context())->getWorkArea();
            workArea = WindowArea{static_cast<double>(r.X), static_cast<double>(r.Y),
                                  static_cast<double>(r.Width)};
        }
        return *workArea;
    }

    // Every changed workbook's save question, answered before anything closes; false, and
    // every workbook open as before, when the user cancels one.
    bool askAll() {
        if (options.headless || gone) return true;
        // Collects the workbooks already agreed to close. If a later question is cancelled, each
        // of them is told to stay open, so a cancel undoes the whole round.
        std::vector<CalcWorkbook*> agreed;
        for (auto it = workbooks.rbegin(); it != workbooks.rend(); ++it) {
            bool modified = false;
            {
                Watchdog::Guard guard(*watchdog, options.callLimit);
                modified = !(*it)->closedByUser() && (*it)->modified();
            }
            if (!modified) continue;
            // The question waits for a person, so it runs under a guard of its own with limit 0
            // instead of the call limit used for the check above.
            Watchdog::Guard guard(*watchdog, milliseconds(0));
            if (!(*it)->askToClose()) {
                for (CalcWorkbook* workbook : agreed) workbook->keepOpen();
                return false;
            }
            agreed.push_back(it->get());
        }
        // Tells quit() not to put the same questions again.
        asked = true;
        return true;
    }

    // Closes down in a fixed order: stop click notices, write what is held, release the views,
    // close the workbooks, end the office, then give back the profile. A second call returns at
    // once. If the office is already gone, the steps that talk to it are skipped and only the
    // cleanup runs.
    void quit() {
        if (quitDone) return;
        bool keepOffice = false;
        clicks.setNotify({});
        if (!gone) {
            {
                Watchdog::Guard guard(*watchdog, options.callLimit);
                clicks.unwatchAll();
            }
            try {
                // A failing flush is swallowed here, because the workbooks must still be closed
                // and the process still ended.
                Watchdog::Guard guard(*watchdog, options.callLimit);
                flushAll();
            } catch (...) {
            }
            {
                // The save question below needs a window that draws.
                Watchdog::Guard guard(*watchdog, options.callLimit);
                unlockView();
            }
            // Goes from the active workbook back to the first. Each has its own try, so one that
            // fails to close does not keep the others from their turn.
            for (auto it = workbooks.rbegin(); it != workbooks.rend(); ++it) {
                try {
                    bool modified = false;
                    if (!options.headless && !asked) {
                        Watchdog::Guard guard(*watchdog, options.callLimit);
                        modified = (*it)->modified();
                    }
                    if (modified) {
                        // The user answers the save question; that takes as long as it takes.
                        Watchdog::Guard guard(*watchdog, milliseconds(0));
                        if (!(*it)->askToClose()) {
                            // One refusal is enough to keep the office running, but the loop goes
                            // on: the remaining workbooks are still asked about and closed.
                            keepOffice = true;
                            continue;
                        }
                    }
                    Watchdog::Guard guard(*watchdog, options.documentLimit);
                    (*it)->close();
                } catch (...) {
                }
            }
            if (!keepOffice) {
                Watchdog::Guard guard(*watchdog, options.callLimit);
                office->terminate();
            }
        }
        quitDone = true;
        // The paths are copied before the workbooks are destroyed, because the lock files can be
        // cleared only after the office has ended.
        std::vector<std::filesystem::path> opened;
        for (const auto& workbook : workbooks) opened.push_back(workbook->path());
        sheet.reset();
        sheetBook = nullptr;
        workbooks.clear();
        clearCache();
        if (keepOffice) {
            // The user kept a workbook open: the office stays theirs, and so does its profile; the
            // mark keeps the next host off it while it runs.
            if (const int pid = office->process().officeId(); pid > 1)
                std::ofstream(leftOfficeMark()) << pid << "\n";
            // The watchdog goes first, since its callback would kill the office that is about to
            // be left to the user.
            watchdog.reset();
            office->leave();
            releaseProfile(false);
            return;
        }
        office->end(milliseconds(10000));
        // An office that crashed or was ended leaves the lock files of what it had open.
        for (const auto& path : opened) removeOwnStaleLock(path, profileUrl);
        releaseProfile(true);
    }
};

CalcHost::CalcHost(const Options& options) : impl_(std::make_unique<Impl>(options)) {}
CalcHost::CalcHost() : CalcHost(Options{}) {}

// quit() does nothing if the caller has already quit. Whatever it throws stops here, because an
// exception leaving a destructor would end the program.
CalcHost::~CalcHost() {
    try {
        impl_->quit();
    } catch (...) {
    }
}

double CalcHost::left() {
    return impl_->guarded([&] { return impl_->area().left; });
}
double CalcHost::top() {
    return impl_->guarded([&] { return impl_->area().top; });
}
double CalcHost::width() {
    return impl_->guarded([&] { return impl_->area().width; });
}

void CalcHost::moveWindow(double left, double top, double width) {
    impl_->guarded([&] {
        // Quietly does nothing without a shown window, so callers need not ask whether the host is
        // headless.
        if (impl_->options.headless || !impl_->shown || impl_->workbooks.empty()) return;
        impl_->workbooks.back()->moveWindow({left, top, width});
    });
}

void CalcHost::showColumns(int count) {
    impl_->guarded([&] {
        if (impl_->options.headless || !impl_->shown || !impl_->sheet || !impl_->sheetBook) return;
        impl_->flushAll();
        impl_->sheetBook->showColumns(*impl_->sheet, count);
    });
}

bool CalcHost::visible() {
    return impl_->guarded([&] { return impl_->shown; });
}

void CalcHost::setVisible(bool visible) {
    impl_->guarded([&] {
        // Held changes are written before the windows are shown or hidden. Headless, the flag is
        // still recorded, so visible() answers as the caller set it.
        impl_->flushAll();
        impl_->shown = visible;
        if (impl_->options.headless) return;
        // The active workbook is the last: its window comes out on top.
        for (auto& workbook : impl_->workbooks) workbook->setVisible(visible);
        impl_->watchShown();
    });
}

void CalcHost::openWorkbook(const std::filesystem::path& path) {
    impl_->guarded(impl_->options.documentLimit, [&] {
        auto& books = impl_->workbooks;
        // Workbooks whose windows the user closed are gone from the office, and so is what was
        // held back for them.
        if (!impl_->options.headless) {
            // unbind() comes before the erase because sheetBook points at a workbook that the
            // erase destroys, and before flushAll() so that nothing is written to a sheet that no
            // longer exists.
            if (impl_->sheetBook && impl_->sheetBook->closedByUser()) impl_->unbind();
            std::erase_if(books, [](const auto& book) { return book->closedByUser(); });
        }
        impl_->flushAll();
        const auto file = std::filesystem::absolute(path).lexically_normal();
        for (auto it = books.begin(); it != books.end(); ++it) {
            std::error_code ec;
            // Compares the files themselves, so a link or another spelling of the path finds the
            // workbook already open. An error, such as a missing file, counts as no match and
            // leads on to the check below.
            if (std::filesystem::equivalent((*it)->path(), file, ec)) {
                // Moves the match to the end and keeps the order of the rest: with A, B, C open,
                // opening A again gives B, C, A, and A is active. The bound sheet stays bound.
                std::rotate(it, it + 1, books.end());
                if (impl_->shown && !impl_->options.headless) books.back()->setVisible(true);
                return;
            }
        }
        if (!std::filesystem::is_regular_file(file))
            throw Failure(failure::hostCallFailed, "'" + file.string() + "' could not be found");
        const auto& desktop = impl_->office->connection().desktop();
        // One the user opened in the office's window is taken up as it is, not loaded again.
        if (auto opened = CalcWorkbook::openedByUser(desktop, file)) {
            if (impl_->shown && !impl_->options.headless) opened->setVisible(true);
            books.push_back(std::move(opened));
            impl_->watchShown();
            return;
        }
        removeStaleLock(file, impl_->profileUrl);
        std::unique_ptr<CalcWorkbook> workbook;
        try {
            workbook = std::make_unique<CalcWorkbook>(desktop, file);
        } catch (...) {
            // An office that went away while loading leaves its lock.
            removeOwnStaleLock(file, impl_->profileUrl);
            throw;
        }
        // A CSV list is saved as CSV: the office's question on each save, whether to keep the
        // format, is not asked.
        if (!impl_->options.headless && workbook->csvFormat())
            setAlienFormatWarning(impl_->office->connection().context(), false);
        if (impl_->shown && !impl_->options.headless) workbook->setVisible(true);
        books.push_back(std::move(workbook));
        impl_->watchShown();
    });
}

std::filesystem::path CalcHost::frontWorkbook() {
    return impl_->guarded([&] {
        if (impl_->options.headless || !impl_->shown) return std::filesystem::path();
        return CalcWorkbook::frontFile(impl_->office->connection().desktop());
    });
}

bool CalcHost::listClosed() {
    // Does not go through guarded(), which would throw for a lost office; here that loss is itself
    // the answer. A UNO error during the check counts as closed too.
    if (impl_->gone || impl_->quitDone || impl_->officeLost()) return true;
    if (impl_->options.headless || !impl_->sheetBook) return false;
    try {
        Watchdog::Guard guard(*impl_->watchdog, impl_->options.callLimit);
        return impl_->sheetBook->closedByUser();
    } catch (const css::uno::Exception&) {
        return true;
    }
}

bool CalcHost::hasActiveWorkbook() {
    return impl_->guarded([&] { return !impl_->workbooks.empty(); });
}

bool CalcHost::activeWorkbookReadOnly() {
    return impl_->guarded(
        [&] { return !impl_->workbooks.empty() && impl_->workbooks.back()->readOnly(); });
}

bool CalcHost::activeWorkbookHeldElsewhere() {
    return impl_->guarded(
        [&] { return !impl_->workbooks.empty() && impl_->workbooks.back()->heldElsewhere(); });
}

void CalcHost::saveWorkbook() {
    impl_->guarded(impl_->options.documentLimit, [&] {
        // Taken before the flush, so that with no workbook open the call fails before anything is
        // written. The flush then puts held changes into the document before it is stored.
        CalcWorkbook& workbook = impl_->activeWorkbook();
        impl_->flushAll();
        workbook.store();
    });
}

void CalcHost::saveWorkbookAs(const std::filesystem::path& path) {
    impl_->guarded(impl_->options.documentLimit, [&] {
        CalcWorkbook& workbook = impl_->activeWorkbook();
        impl_->flushAll();
        workbook.storeAs(std::filesystem::absolute(path).lexically_normal());
    });
}

void CalcHost::closeWorkbook() {
    impl_->guarded(impl_->options.documentLimit, [&] {
        CalcWorkbook& workbook = impl_->activeWorkbook();
        impl_->flushAll();
        // The views are unlocked and the sheet unbound while the workbook still exists, since both
        // hold plain pointers to it. It leaves the list only after close() has returned; the one
        // before it then becomes active.
        if (impl_->lockedBook == &workbook) impl_->unlockView();
        if (impl_->sheetBook == &workbook) impl_->unbind();
        impl_->clicks.unwatch(workbook.uno()->getCurrentController());
        workbook.close();
        impl_->workbooks.pop_back();
    });
}

bool CalcHost::workbookModified(const std::filesystem::path& path) {
    return impl_->guarded([&] {
        const auto file = std::filesystem::absolute(path).lexically_normal();
        for (const auto& book : impl_->workbooks) {
            std::error_code ec;
            if (std::filesystem::equivalent(book->path(), file, ec))
                return !book->closedByUser() && book->modified();
        }
        return false;
    });
}

void CalcHost::closeOtherWorkbook(const std::filesystem::path& path, bool save) {
    impl_->guarded(impl_->options.documentLimit, [&] {
        const auto file = std::filesystem::absolute(path).lexically_normal();
        auto& books = impl_->workbooks;
        const auto it = std::find_if(books.begin(), books.end(), [&](const auto& book) {
            std::error_code ec;
            return std::filesystem::equivalent(book->path(), file, ec);
        });
        if (it == books.end() || it->get() == impl_->sheetBook) return;
        CalcWorkbook& workbook = **it;
        if (!workbook.closedByUser()) {
            if (save) workbook.store();
            if (impl_->lockedBook == &workbook) impl_->unlockView();
            impl_->clicks.unwatch(workbook.uno()->getCurrentController());
            workbook.close();
        }
        books.erase(it);
    });
}

void CalcHost::onDoubleClick(std::function<void()> notify) {
    impl_->clicks.setNotify(std::move(notify));
}

std::optional<Cell> CalcHost::takeDoubleClickedCell() {
    const auto clicked = impl_->clicks.take();
    if (!clicked || clicked->column < 0 || clicked->column >= maxSheetColumns ||
        clicked->row >= maxSheetRow)
        return std::nullopt;
    return impl_->guarded([&]() -> std::optional<Cell> {
        if (!impl_->sheet || !impl_->sheetBook) return std::nullopt;
        if (impl_->sheetBook->uno()->getCurrentController() != clicked->view) return std::nullopt;
        css::uno::Reference<css::sheet::XCellRangeAddressable> sheet(impl_->sheet->uno(),
                                                                     css::uno::UNO_QUERY);
        if (!sheet.is() || sheet->getRangeAddress().Sheet != clicked->sheet) return std::nullopt;
        return Cell{firstSheetColumn + clicked->column, clicked->row + 1};
    });
}

bool CalcHost::bindWorksheet(const Text& name) {
    return impl_->guarded([&] {
        // The flush must come first, because unbind() throws away unwritten changes. If the name
        // is not found, the old sheet stays unbound and nothing is bound.
        impl_->flushAll();
        impl_->unbind();
        if (impl_->workbooks.empty()) return false;
        auto found = impl_->workbooks.back()->sheet(name);
        if (!found) return false;
        impl_->sheet = std::move(found);
        impl_->sheetBook = impl_->workbooks.back().get();
        return true;
    });
}

std::vector<Text> CalcHost::worksheetNames() {
    return impl_->guarded([&] {
        if (impl_->workbooks.empty()) return std::vector<Text>{};
        return impl_->workbooks.back()->sheetNames();
    });
}

void CalcHost::activate() {
    impl_->guarded([&] {
        CalcSheet& sheet = impl_->boundSheet();
        impl_->flushAll();
        if (!impl_->options.headless) impl_->sheetBook->showSheet(sheet);
    });
}

bool CalcHost::worksheetProtected() {
    return impl_->guarded([&] { return impl_->sheet && impl_->sheet->isProtected(); });
}

bool CalcHost::worksheetHidden() {
    return impl_->guarded([&] { return impl_->sheet && impl_->sheet->isHidden(); });
}

Text CalcHost::value(Cell cell) {
    return impl_->guarded([&] {
        CalcSheet& sheet = impl_->boundSheet();
        checkCell(cell);
        // Outside bulk work the sheet is read each time, so edits the user makes in the window are
        // seen at once. Within it, the first read of a column loads the whole column and later
        // ones come from the cache.
        if (impl_->bulkDepth == 0) return sheet.readCell(cell);
        impl_->ensureColumn(cell.column);
        // A formula's result follows the cells it refers to, held-back writes among them; until
        // a cell is written, the result read with its column is the current one.
        if (impl_->cache.formula(cell) && (impl_->writtenSinceRead || impl_->cache.hasPending())) {
            impl_->flushWrites();
            // Read from the sheet, not the cache. If C5 refers to B5 and B5 was just set, the
            // flush writes B5 and this returns the new result; formula cells keep taking this way
            // until the cache is cleared.
            return sheet.readCell(cell);
        }
        return *impl_->cache.value(cell);
    });
}

std::vector<Text> CalcHost::rowValues(int row, ColumnCode last) {
    return impl_->guarded([&] {
        CalcSheet& sheet = impl_->boundSheet();
        checkCell({last, row});
        // Held-back writes count, and a formula's result follows them; a column read a cell at
        // a time would cost a call a column.
        impl_->flushWrites();
        return sheet.readRow(row, last);
    });
}

void CalcHost::setValue(Cell cell, const Text& text) {
    impl_->guarded([&] {
        impl_->boundSheet();
        checkCell(cell);
        // In bulk work the column is loaded before the change is noted, so the cache holds the
        // sheet's contents with the new text over them. Otherwise the cache only carries this cell
        // to the flush in changed().
        if (impl_->bulkDepth > 0) impl_->ensureColumn(cell.column);
        impl_->cache.setValue(cell, text);
        impl_->changed();
    });
}

void CalcHost::clearContents(Cell cell) {
    setValue(cell, Text());
}

void CalcHost::select(Cell cell) {
    impl_->guarded([&] {
        impl_->boundSheet();
        checkCell(cell);
        // Only recorded here. Many selections between two flushes cost a single cursor move, to
        // the last of them.
        impl_->selection = Impl::Selection{cell.column, cell.row, false};
        impl_->selectionShown = false;
        impl_->changed();
    });
}

int CalcHost::colorIndex(Cell cell) {
    return impl_->guarded([&] {
        CalcSheet& sheet = impl_->boundSheet();
        checkCell(cell);
        // A colour not yet written is known only to the cache, so it is asked before the sheet.
        if (auto pending = impl_->cache.pendingColorIndex(cell)) return *pending;
        return sheet.colorIndex(cell);
    });
}

void CalcHost::setColorIndex(Cell cell, int index) {
    impl_->guarded([&] {
        impl_->boundSheet();
        checkCell(cell);
        checkColorIndex(index);
        impl_->cache.setColorIndex(cell, index);
        impl_->changed();
    });
}

void CalcHost::focusWindow() {
    impl_->guarded([&] {
        if (impl_->options.headless || !impl_->shown || impl_->workbooks.empty()) return;
        impl_->flushAll();
        impl_->workbooks.back()->focus();
    });
}

Text CalcHost::comment(Cell cell) {
    return impl_->guarded([&] {
        CalcSheet& sheet = impl_->boundSheet();
        checkCell(cell);
        // Reading a note costs the office an object even where there is none.
        if (impl_->bulkDepth > 0)
            if (auto known = impl_->cache.note(cell)) return *known;
        return sheet.note(cell);
    });
}

void CalcHost::setComment(Cell cell, const Text& text) {
    impl_->guarded([&] {
        CalcSheet& sheet = impl_->boundSheet();
        checkCell(cell);
        if (impl_->bulkDepth == 0) return sheet.writeNote(cell, text);
        // Held back with the values, and written a column's at a time; a run written over the
        // cell meanwhile would drop the note, so the values around it are planned around it.
        impl_->cache.setNote(cell, text);
        impl_->changed();
    });
}

std::vector<Text> CalcHost::comments(ColumnCode column, int firstRow, int lastRow) {
    return impl_->guarded([&] {
        CalcSheet& sheet = impl_->boundSheet();
        if (impl_->bulkDepth == 0) return sheet.notes(column, firstRow, lastRow);
        // The notes known (given during this bulk work, or none there) are not read again; only
        // the sheet can tell the others, and none of those is held back.
        checkCell(Cell{column, firstRow});
        checkCell(Cell{column, lastRow});
        std::vector<Text> out(static_cast<size_t>(std::max(0, lastRow - firstRow + 1)));
        bool unknown = false;
        for (int row = firstRow; row <= lastRow; ++row) {
            if (auto note = impl_->cache.note(Cell{column, row}))
                out[static_cast<size_t>(row - firstRow)] = std::move(*note);
            else
                unknown = true;
        }
        if (!unknown) return out;
        const std::vector<Text> read = sheet.notes(column, firstRow, lastRow, [&](int row) {
            return impl_->cache.note(Cell{column, row}).has_value();
        });
        for (size_t i = 0; i < out.size(); ++i)
            if (!read[i].empty()) out[i] = read[i];
        return out;
    });
}

void CalcHost::setComments(ColumnCode column, const std::map<int, Text>& notes) {
    // The notes go in parts, each part one call to the office as the watchdog counts calls.
    constexpr size_t part = 1000;
    for (const auto& [row, text] : notes) checkCell(Cell{column, row});
    for (auto from = notes.begin(); from != notes.end();) {
        auto to = from;
        for (size_t n = 0; n < part && to != notes.end(); ++n) ++to;
        const std::map<int, Text> some(from, to);
        impl_->guarded([&] {
            impl_->boundSheet();
            // Notes held back go first, so that these, given later, stay.
            impl_->flushWrites();
            impl_->writeNotes(column, some);
            // Known from now on; a run written over these cells would drop their notes.
            if (impl_->bulkDepth > 0)
                for (const auto& [row, text] : some) impl_->cache.knowNote(Cell{column, row}, text);
        });
        from = to;
    }
}

void CalcHost::replaceWorksheet(const Text& name) {
    impl_->guarded([&] {
        CalcWorkbook& workbook = impl_->activeWorkbook();
        impl_->flushAll();
        if (impl_->sheetBook == &workbook && impl_->sheet &&
            fromUno(Reference<css::container::XNamed>(impl_->sheet->uno(), UNO_QUERY_THROW)
                        ->getName()) == name)
            throw Failure(failure::hostCallFailed, "the bound sheet cannot be replaced");
        if (const auto present = workbook.sheet(name))
            present->clearAll();
        else
            workbook.addSheet(name);
    });
}

void CalcHost::writeRows(const Text& sheet, int firstRow,
                         const std::vector<std::vector<Text>>& rows) {
    impl_->guarded([&] {
        CalcWorkbook& workbook = impl_->activeWorkbook();
        impl_->flushAll();
        const auto target = workbook.sheet(sheet);
        if (!target) throw Failure(failure::hostCallFailed, "no sheet " + utf16ToUtf8(sheet));
        target->writeRows(firstRow, rows, impl_->undoDepth > 0);
    });
}

int CalcHost::usedRowCount() {
    return impl_->guarded([&] {
        CalcSheet& sheet = impl_->boundSheet();
        // A held-back write may lie below the last used row, so it has to be in the sheet before
        // the end is measured.
        impl_->flushWrites();
        return sheet.usedEndRow();
    });
}

std::optional<std::pair<std::string, int>> CalcHost::firstTextLongerThan(int limit) {
    return impl_->guarded([&]() -> std::optional<std::pair<std::string, int>> {
        CalcSheet& sheet = impl_->boundSheet();
        impl_->flushWrites();
        const auto found = sheet.firstTextLongerThan(limit);
        if (!found) return std::nullopt;
        return std::pair(Cell{firstSheetColumn + found->column, found->row + 1}.address(),
                         found->length);
    });
}

int CalcHost::usedColumnCount() {
    return impl_->guarded([&] {
        CalcSheet& sheet = impl_->boundSheet();
        impl_->flushWrites();
        return sheet.usedEndColumn();
    });
}

ColumnEnd CalcHost::columnEnd(ColumnCode column) {
    return impl_->guarded([&] {
        CalcSheet& sheet = impl_->boundSheet();
        checkCell(Cell{column, 1});
        // Held-back writes count, and a formula's result follows them.
        impl_->flushWrites();
        return sheet.columnEnd(column);
    });
}

int CalcHost::selectionRow() {
    return impl_->guarded([&] {
        impl_->boundSheet();
        return impl_->selection.wholeColumn ? 1 : impl_->selection.row;
    });
}

int CalcHost::activeCellRow() {
    return impl_->guarded([&] {
        CalcSheet& sheet = impl_->boundSheet();
        const int own = impl_->selection.wholeColumn ? 1 : impl_->selection.row;
        if (impl_->options.headless || !impl_->shown) return own;
        // The pending selection is brought to the window first; otherwise the cursor read back
        // could be older than the last select(). If the window gives no row for this sheet, the
        // host's own is returned.
        impl_->flushAll();
        return impl_->sheetBook->cursorRow(sheet).value_or(own);
    });
}

void CalcHost::replaceInColumn(ColumnCode column, const Text& what, const Text& replacement,
                               int firstRow) {
    impl_->guarded(impl_->options.documentLimit, [&] {
        CalcSheet& sheet = impl_->boundSheet();
        checkCell(Cell{column, 1});
        impl_->flushWrites();
        const auto content = sheet.readColumn(column, sheet.usedEndRow());
        // The replaced cells go through a plan of their own, so that long columns still take
        // few calls.
        SheetCache replaced;
        replaced.addColumn(column, content);
        std::vector<std::pair<Cell, double>> numbers;
        for (size_t i = 0; i < content.values.size(); ++i) {
            if (content.formula[i] || static_cast<int>(i) + 1 < firstRow) continue;
            const auto text = replaceIgnoringCase(content.values[i], what, replacement);
            if (!text) continue;
            const Cell cell{column, static_cast<int>(i) + 1};
            if (const auto number = content.number[i] ? numberOf(*text) : std::nullopt)
                numbers.emplace_back(cell, *number);
            else
                replaced.setValue(cell, *text);
        }
        impl_->apply(replaced.takePlan());
        for (const auto& [cell, number] : numbers) sheet.writeNumber(cell, number);
        impl_->writtenSinceRead = true;
        impl_->cache.dropColumn(column);
        impl_->selection = Impl::Selection{column, 1, true};
        impl_->selectionShown = false;
        impl_->flushAll();
    });
}

void CalcHost::asOneUndoStep(const Text& title, const std::function<void()>& work) {
    Reference<css::document::XUndoManager> undo;
    if (impl_->sheetBook) {
        CalcWorkbook* book = impl_->sheetBook;
        undo = impl_->guarded([&] {
            Reference<css::document::XUndoManagerSupplier> supplier(book->uno(),
                                                                    css::uno::UNO_QUERY);
            Reference<css::document::XUndoManager> manager;
            if (supplier.is()) manager = supplier->getUndoManager();
            if (manager.is()) manager->enterUndoContext(toUno(title));
            return manager;
        });
    }
    if (undo.is()) ++impl_->undoDepth;
    auto leave = [&] {
        if (undo.is()) --impl_->undoDepth;
        // The workbook may have gone meanwhile (its window closed): nothing is left to undo.
        if (!undo.is() || impl_->gone || impl_->quitDone) return;
        try {
            Watchdog::Guard guard(*impl_->watchdog, impl_->options.callLimit);
            undo->leaveUndoContext();
        } catch (const css::uno::Exception&) {
        }
    };
    try {
        work();
    } catch (...) {
        leave();
        throw;
    }
    leave();
}

void CalcHost::beginBulk() {
    impl_->guarded([&] {
        // Counted only once the flush went through, so a failing one leaves bulk mode off.
        if (impl_->bulkDepth > 0) {
            ++impl_->bulkDepth;
            return;
        }
        // The flush saves pending changes before the cache is cleared. Starting with an empty
        // cache makes bulk work read its columns afresh, including what the user has edited
        // meanwhile.
        impl_->flushAll();
        impl_->clearCache();
        impl_->lockView();
        impl_->bulkDepth = 1;
    });
}

void CalcHost::endBulk() {
    impl_->guarded([&] {
        // Only the outermost call does the work: from depth 2 the first call leaves 1 and returns,
        // the second reaches 0 and flushes. A call without a matching beginBulk() is ignored.
        if (impl_->bulkDepth == 0 || --impl_->bulkDepth > 0) return;
        try {
            impl_->flushAll();
        } catch (...) {
            // What a failed batch left in the cache is dropped so it cannot turn up in a later
            // write, and the views are released before the error goes on to the caller.
            impl_->clearCache();
            impl_->unlockView();
            throw;
        }
        impl_->clearCache();
        impl_->unlockView();
    });
}

void CalcHost::flush() {
    impl_->guarded([&] {
        impl_->flushAll();
        // A flush is asked where the user should see the rows (before a wait on the service):
        // the views draw them once and are held again.
        if (CalcWorkbook* book = impl_->lockedBook) {
            impl_->unlockView();
            book->lockView();
            // Recorded only after the lock has succeeded; if it throws, lockedBook stays empty and
            // no unlock is attempted later.
            impl_->lockedBook = book;
        }
    });
}

bool CalcHost::closeAsked() {
    if (impl_->quitDone) return true;
    try {
        // With the office gone there is nothing to flush, and askAll() agrees at once, so closing
        // goes straight on to the cleanup in quit().
        if (!impl_->gone) {
            Watchdog::Guard guard(*impl_->watchdog, impl_->options.callLimit);
            impl_->flushAll();
        }
        if (!impl_->askAll()) return false;
    } catch (...) {
        // An office that cannot ask any more is closed as it is.
    }
    impl_->quit();
    return true;
}

void CalcHost::quit() {
    impl_->quit();
}

bool CalcHost::viewsHeld() {
    return impl_->guarded([&] {
        return impl_->sheetBook != nullptr && impl_->sheetBook->uno()->hasControllersLocked();
    });
}

namespace {

Reference<css::document::XUndoManager> undoManagerOf(CalcWorkbook* book) {
    if (!book) throw Failure(failure::hostCallFailed, "no worksheet is bound");
    return Reference<css::document::XUndoManagerSupplier>(book->uno(), UNO_QUERY_THROW)
        ->getUndoManager();
}

}  // namespace

std::vector<Text> CalcHost::undoTitles() {
    return impl_->guarded([&] {
        impl_->flushAll();
        std::vector<Text> titles;
        for (const auto& title : undoManagerOf(impl_->sheetBook)->getAllUndoActionTitles())
            titles.push_back(fromUno(title));
        return titles;
    });
}

void CalcHost::undo() {
    impl_->guarded([&] {
        impl_->flushAll();
        undoManagerOf(impl_->sheetBook)->undo();
        // The cells read before the undo are out of date.
        impl_->clearCache();
    });
}

int CalcHost::officeProcessId() const {
    // Answers without a guard, and after quit() too, because the office object lives as long as
    // the host.
    return impl_->office->process().officeId();
}

const std::filesystem::path& CalcHost::profileDirectory() const {
    return impl_->profile;
}

const std::string& CalcHost::pipeName() const {
    return impl_->office->pipe();
}

}  // namespace mailora::calc
