#pragma once
// The main window's start-up on its activation: the template beside the program, the data
// directory and the postcode book, the workbook opened in the shown host, the source sheet bound
// (the template's 원본, or the sheet and columns a given workbook's headings name, asked once
// when they do not tell). It runs once per program run; a failed start-up runs again at the next
// activation.

#include <QString>
#include <functional>
#include <optional>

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

    static QString pristineTemplate(const QString& programDirectory);

  private:
    StartupOutcome run();
    StartupOutcome end(const Message& message);
    QString workbookToOpen();
    // The given workbook's layout, its sheet bound; nullopt when it cannot be told.
    std::optional<SheetLayout> listLayout();

    ProgramState& state_;
    SheetHost& host_;
    Prompter& prompter_;
    const Settings& settings_;
    StartupPaths paths_;
    StartupView view_;
    FileFetcher fetch_;
    bool started_ = false;
};

}  // namespace mailora
