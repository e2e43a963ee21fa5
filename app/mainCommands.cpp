#include "app/mainCommands.h"

#include "app/appMessages.h"
#include "batch/findEndRow.h"
#include "batch/handChoice.h"
#include "sheet/bulkScope.h"
#include "store/registry.h"

namespace mailora {
namespace {

const QString searchKey = QStringLiteral("Software\\Mailora\\Search");
const QString roadAddressValue = QStringLiteral("RoadAddress");

// The run's prompter: clears the way (the progress window) before each box.
class RunPrompter : public Prompter {
  public:
    // before is held by reference, not copied, so the function passed in must outlive this
    // prompter; search() passes a member of hooks_.
    RunPrompter(Prompter& inner, const std::function<void()>& before)
        : inner_(inner), before_(before) {}
    MessageAnswer ask(const Message& message) override {
        if (before_) before_();
        return inner_.ask(message);
    }

  private:
    Prompter& inner_;
    const std::function<void()>& before_;
};

// The rows a search in the mode takes up, read in one pass over the columns.
int rowsToSearch(SheetHost& host, const SheetLayout& layout, SearchMode mode) {
    BulkScope bulk(host);
    const int last = findEndRow(host, layout);
    int rows = 0;
    for (int row = layout.firstDataRow(); row <= last; ++row) {
        if (rowAddress(host, layout, row).address.empty()) continue;
        const Text postcode = trimSpaces(host.value({layout.postcode, row}));
        if (mode == SearchMode::everyRow || postcode.empty() || postcode == u"0") ++rows;
    }
    return rows;
}

}  // namespace

MainCommands::MainCommands(ProgramState& state, SheetHost& host, Prompter& prompter,
                           const Settings& settings, CommandData data, CommandHooks hooks)
    : state_(state),
      host_(host),
      prompter_(prompter),
      settings_(settings),
      data_(std::move(data)),
      hooks_(std::move(hooks)),
      session_(state_, settings_,
               {.fetch = hooks_.fetch,
                .view = hooks_.view,
                .progress = hooks_.progress,
                .driver = hooks_.driver,
                .shippedRoadTable = data_.shippedRoadTable,
                // Nobody waits on a service in process: the rows show when the run ends.
                .flushBeforeExchange = data_.online,
                .summaryLegend = true}) {
    session_.setRoadAddress(
        regReadValue(RegRoot::currentUser, searchKey, roadAddressValue).toText() ==
        QStringLiteral("1"));
}

void MainCommands::setRoadAddress(bool on) {
    session_.setRoadAddress(on);
    regCreateKey(RegRoot::currentUser, searchKey);
    regWriteValue(RegRoot::currentUser, searchKey, roadAddressValue,
                  on ? QStringLiteral("1") : QStringLiteral("0"));
}

CommandEnd MainCommands::guarded(const std::function<CommandEnd()>& command) {
    try {
        return command();
    } catch (const Failure& f) {
        // The report is shown before the host is told to quit. Only Failure is caught; other
        // exceptions pass through to the caller.
        prompter_.ask(unhandledFailureReport(f));
        host_.quit();
        return CommandEnd::programEnds;
    }
}

CommandEnd MainCommands::preRun() {
    if (!data_.online || state_.runState == RunState::signedIn) return CommandEnd::done;
    state_.runState = RunState::notSignedIn;
    if (hooks_.setTopmost) hooks_.setTopmost(false);
    const CommandEnd end = hooks_.showLogin ? hooks_.showLogin() : CommandEnd::done;
    if (hooks_.setTopmost) hooks_.setTopmost(true);
    return end;
}

CommandEnd MainCommands::search(SearchMode mode) {
    host_.setVisible(true);
    if (preRun() == CommandEnd::programEnds) return CommandEnd::programEnds;
    if (state_.runState == RunState::halted) return CommandEnd::done;

    lastSearchRows_ = rowsToSearch(host_, state_.layout, mode);
    RunPrompter prompter(prompter_, hooks_.beforeRunMessage);
    // One search is one step of the spreadsheet's undo, however many writes it takes.
    host_.asOneUndoStep(mode == SearchMode::everyRow ? u"전체다시검색" : u"우편번호검색",
                        [&] { lastRun_ = session_.run(host_, prompter, mode, data_.online); });
    if (lastRun_.end == RunResult::End::programEnds) {
        host_.quit();
        return CommandEnd::programEnds;
    }
    // After the summary the user goes on in the list.
    host_.focusWindow();
    return CommandEnd::done;
}

CommandEnd MainCommands::removeDashes() {
    host_.activate();
    const ColumnCode column = state_.layout.postcode;
    const int first = state_.layout.headingRow;
    int changed = 0;
    host_.asOneUndoStep(u"우편번호 '-' 제거", [&] {
        // The cells are read before and after, in one read of the column each, so that the
        // count is what the replacement did (formulas and cells without a dash stay as they are).
        BulkScope bulk(host_);
        const int last = host_.usedRowCount();
        std::vector<Text> before;
        for (int row = first; row <= last; ++row) before.push_back(host_.value({column, row}));
        // The column from the list's heading row down: a title or date above it keeps its dashes.
        host_.replaceInColumn(column, u"-", u"", first);
        for (int row = first; row <= last; ++row)
            if (host_.value({column, row}) != before[row - first]) ++changed;
    });
    host_.select({column, state_.layout.firstDataRow()});
    prompter_.ask(dashesRemovedMessage(column, changed));
    return CommandEnd::done;
}

CommandEnd MainCommands::selectNextUnresolved() {
    const SheetLayout& layout = state_.layout;
    // The search starts from the active cell's row, and 0 means that no unresolved row was found.
    const int row = nextUnresolvedRow(host_, layout, host_.activeCellRow());
    if (row == 0) {
        Message m;
        m.icon = MessageIcon::information;
        m.text = u"미처리된 주소가 없습니다.";
        prompter_.ask(m);
        return CommandEnd::done;
    }
    host_.activate();
    // Selecting the address cell moves the active row, so repeating the command carries on from
    // this row.
    host_.select({layout.address, row});
    return CommandEnd::done;
}

void MainCommands::openSite() {
    if (hooks_.openUrl) hooks_.openUrl(QUrl(settings_.siteUrl));
}

}  // namespace mailora
