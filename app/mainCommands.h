#pragma once
// The main window's commands without the window: the two searches (mode 1 and 2, after the login
// where an online service is configured), dash removal in the postcode column, the web-site link.
// A failure that nothing handles ends the program after the unhandled-failure report.

#include <QString>
#include <QUrl>
#include <functional>

#include "app/bookProvisioning.h"
#include "app/programState.h"
#include "app/searchSession.h"
#include "base/prompter.h"
#include "batch/runProgress.h"
#include "batch/runSearch.h"
#include "service/exchangeDriver.h"
#include "service/settings.h"
#include "sheet/sheetHost.h"

namespace mailora {

enum class CommandEnd { done, programEnds };

struct CommandHooks {
    std::function<void(bool on)> setTopmost;
    // Shows the login dialog modally; programEnds when its handshake ends the program.
    std::function<CommandEnd()> showLogin;
    std::function<void(const QUrl&)> openUrl;
    // Runs before any message box of a run (the summary among them): the progress window goes.
    std::function<void()> beforeRunMessage;
    FileFetcher fetch;      // downloads of a fresh book
    ProvisioningView view;  // the bar and the caption during those
    RunProgress* progress = nullptr;
    ExchangeDriver* driver = nullptr;  // the online service's progress window
};

struct CommandData {
    bool online = false;       // an online service is configured
    QString shippedRoadTable;  // the local service's road table unless the book has its own
};

class MainCommands {
  public:
    MainCommands(ProgramState& state, SheetHost& host, Prompter& prompter, const Settings& settings,
                 CommandData data, CommandHooks hooks);

    // cmdSearch1 (mode 1) and cmdSearch2 (mode 2).
    CommandEnd search(SearchMode mode);
    // CB2: every "-" of the postcode column (C in the template) removed, its row 2 selected after.
    CommandEnd removeDashes();
    // 다음 미처리: selects the address of the next row left unresolved (yellow) after the cursor's
    // row, from the top again after the last; says so when there is none.
    CommandEnd selectNextUnresolved();
    // 도로명주소도 쓰기: whether a search writes the road-name address (도로명주소) of every row
    // today's store decides. The wish is kept in the settings store for the next start.
    bool roadAddress() const { return session_.roadAddress(); }
    void setRoadAddress(bool on);
    // Label1: the web site in the user's browser.
    void openSite();

    // Runs a command; a Failure it lets through is reported and ends the program.
    CommandEnd guarded(const std::function<CommandEnd()>& command);

    const RunResult& lastRun() const { return lastRun_; }
    // The rows with an address the last search set out to search (those without a postcode, or
    // all of them in a full re-search), counted when it started.
    int lastSearchRows() const { return lastSearchRows_; }
    // The book the searches use, shared with the candidates window.
    BookShelf& shelf() { return session_.shelf(); }

  private:
    CommandEnd preRun();

    ProgramState& state_;
    SheetHost& host_;
    Prompter& prompter_;
    const Settings& settings_;
    CommandData data_;
    CommandHooks hooks_;
    SearchSession session_;
    RunResult lastRun_;
    int lastSearchRows_ = 0;
};

}  // namespace mailora
