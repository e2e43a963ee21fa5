#pragma once
// The main window's start-up on its activation: the template beside the program, the data
// directory and the postcode book, the workbook opened in the shown host, the source sheet bound
// (the template's 원본, or the sheet and columns a given workbook's headings name, asked once
// when they do not tell). It runs once per program run; a failed start-up runs again at the next
// activation.

#include <QString>
#include <functional>
#include <optional>

#include "app/appMessages.h"
#include "app/bookProvisioning.h"
#include "app/programState.h"
#include "app/rememberedLayout.h"
#include "base/prompter.h"
#include "service/settings.h"
#include "sheet/sheetHost.h"

namespace mailora {

struct StartupPaths {
    QString programDirectory;      // holds the pristine Mailora.nxl
    QString userTemplate;          // the user's own copy, made from the pristine one when missing
    QString shippedBookDirectory;  // the book the program ships; empty for none
    QString dataDirectory;         // the book's folder, as the program's environment names it
    QString workbook;              // opened instead of the template when given
};

// What start-up changes on the main window.
struct StartupView {
    ProvisioningView provisioning;
    std::function<void(bool on)> setTopmost;
    // Asks for the columns of a list whose headings do not tell; nullopt when the user cancels.
    std::function<std::optional<LayoutAnswer>(const LayoutDetection&)> askColumns;
};

struct StartupOutcome {
    enum class Kind {
        ready,         // started now
        alreadyReady,  // a later activation: only the bar was hidden
        failed,        // reported; the next activation tries again
        programEnds,   // reported; the host has been told to quit
    };
    Kind kind = Kind::failed;
};

class Startup {
  public:
    Startup(ProgramState& state, SheetHost& host, Prompter& prompter, const Settings& settings,
            StartupPaths paths, StartupView view, FileFetcher fetch);

    StartupOutcome activate();
    bool started() const { return started_; }

    // 목록 열기: opens another list in the started host, its layout from its headings (asked when
    // they do not tell), and makes it the list the commands act on. A file that cannot be opened
    // or read as a list is named in one message, and the list open before stays the one in use.
    bool openList(const QString& path);
    // 목록 열기 as the user chose it: openList, the new list's window in the place of the one
    // before, and the list before closed when the program had opened it (at start or by 목록
    // 열기) and it is another file; one with changes is closed only as the user answers (saved,
    // not saved, or left open on 취소). A list the user opened in the office stays open.
    bool switchList(const QString& path);
    // The list in use opened again after the user closed its window in the host; false after
    // one message when it cannot be.
    bool reopenList();
    // The list the commands act on: the workbook given or opened, empty for the user's template.
    const QString& listFile() const { return paths_.workbook; }
    // The file of the list in use: the list's, or the user's template.
    QString currentFile() const;

    static QString pristineTemplate(const QString& programDirectory);

  private:
    StartupOutcome run();
    StartupOutcome end(const Message& message);
    QString workbookToOpen();
    // The workbook's layout, its sheet bound; nullopt when it cannot be told.
    std::optional<SheetLayout> listLayout(const QString& workbook);
    // Opens the file in the host; false, after one message naming the file and why, when the
    // office cannot open it as a workbook; the message says what happens then.
    bool openOrTell(const QString& path, Then then);
    void closeLeftList(const QString& path);

    ProgramState& state_;
    SheetHost& host_;
    Prompter& prompter_;
    const Settings& settings_;
    StartupPaths paths_;
    StartupView view_;
    FileFetcher fetch_;
    bool started_ = false;
    bool listOpenedHere_ = true;  // the list in use was opened by the program, not the user
};

}  // namespace mailora
