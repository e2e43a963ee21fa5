#pragma once
// One search as every front end runs it: the handshake with the online service, the postcode book
// (from the shelf for a local run, or checked against the service's data date and downloaded
// again when it differs), then the local or the online address service, then the run over the
// bound worksheet with the front end's prompter and progress. The desktop's commands and login
// and mailora-fill drive it; they keep only what they show and how they are asked.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/bookProvisioning.h"
#include "app/bookShelf.h"
#include "app/programState.h"
#include "base/prompter.h"
#include "batch/runProgress.h"
#include "batch/runSearch.h"
#include "engine/postcodeBook.h"
#include "service/exchangeDriver.h"
#include "service/handshake.h"
#include "service/settings.h"
#include "sheet/sheetHost.h"
#include "today/todayStore.h"

namespace mailora {

// What the front end lends the session.
struct SessionHooks {
    FileFetcher fetch;      // downloads of a fresh book
    ProvisioningView view;  // the bar and the caption during those
    RunProgress* progress = nullptr;
    ExchangeDriver* driver = nullptr;  // the online service's waits; needed for an online run
    // The table the program ships; the local service reads the one beside the book's folder
    // instead when there is one (roadTableFor). Empty for none.
    QString shippedRoadTable;
    // Told when the road table cannot be read: road-name rows then go to the second pass.
    std::function<void(const Failure&)> noRoadTable;
    // Writes the rows done before each exchange (a shown sheet); a headless one waits for the end.
    bool flushBeforeExchange = true;
    // The summary box explains the status marks (a window; a console prints the figures alone).
    bool summaryLegend = false;
    // Told when the data folder's store of today's codes cannot be used: the run goes on without.
    std::function<void(const Failure&)> noTodayStore;
    // The folder a fresh book goes to for the data folder given: the shipped book is never
    // written, so its fresh copy goes to the user's data folder. The data folder itself when empty.
    std::function<QString(const QString& dataFolder)> downloadFolder;
    // Told where a fresh book went, or that the server's book was of another date and the old
    // one was kept.
    std::function<void(const QString& news)> bookNews;
};

class SearchSession {
  public:
    // The state carries the identity the handshake sends (version, host label, OS text), the data
    // folder, the layout, the account and what the last handshake reported.
    SearchSession(ProgramState& state, const Settings& settings, SessionHooks hooks);
    ~SearchSession();

    // The handshake with the online service (the event loop runs meanwhile): the account and the
    // service's version and data date are kept in the state. Every front end reads the outcome
    // alike: refused, unreachable (networkFailure or noReply), cancelled, or accepted with an
    // upgrade offer, a notice or both.
    HandshakeOutcome handshake(const QString& id, const QString& password);
    // Ends a running handshake; it then reports cancelled.
    void cancel();
    bool handshakeRunning() const { return handshake_ != nullptr; }

    // Reads the local book onto the shelf now, so that a front end can report a missing or
    // damaged one before it starts anything; a later local run uses it. Throws Failure.
    void loadLocalBook();

    // Runs the search in the mode over the host's bound sheet in the state's layout: the book
    // first, then the service that answers (the local one from that book or, when online, the
    // configured one), then the run. The data folder's store of today's codes, opened once for
    // the run, answers the rows it decides before either.
    RunResult run(SheetHost& host, Prompter& prompter, SearchMode mode, bool online);

    // Whether every row the store decides gets its building's road-name address (도로명주소).
    void setRoadAddress(bool on) { roadAddress_ = on; }
    bool roadAddress() const { return roadAddress_; }

    // The data folder's store of today's codes, opened now; null when there is none or it cannot
    // be used (noTodayStore is told why).
    std::shared_ptr<today::TodayStore> openTodayStore();

    // The data folder's book, its index and its candidate search, shared with the windows.
    BookShelf& shelf() { return shelf_; }

  private:
    BookLoadResult loadBook(bool online);
    BookLoadRequest freshnessCheck();
    std::unique_ptr<AddressService> serviceFor(const BookLoadResult& book, bool online,
                                               std::shared_ptr<today::TodayStore> store);

    ProgramState& state_;
    const Settings& settings_;
    SessionHooks hooks_;
    Handshake* handshake_ = nullptr;
    BookShelf shelf_;
    bool roadAddress_ = false;
};

}  // namespace mailora
