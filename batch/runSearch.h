#pragma once
// The batch search run over the source worksheet: every data row's address looked up locally or
// sent to the address service in batches of 25, the postcode, status colour and status text
// written, a second, more tolerant pass over the rows the service left, and the summary.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/prompter.h"
#include "batch/endRowFailure.h"
#include "batch/runProgress.h"
#include "batch/runSummary.h"
#include "batch/searchMode.h"
#include "engine/postcodeBook.h"
#include "service/addressService.h"
#include "sheet/sheetHost.h"
#include "sheet/sheetLayout.h"
#include "today/todayStore.h"

namespace mailora {

inline constexpr int batchSize = 25;

struct RunRequest {
    SearchMode searchMode = SearchMode::missingPostcodes;
    Text accountId;     // sent with every batch
    Text diagnosticId;  // the account that gets second-pass diagnostics; empty for none
    SupportContacts support;
    bool summaryLegend = false;  // the summary box explains the status marks
    // Every row the store of today's codes decides gets the building's road-name address in the
    // 도로명주소 column (found by its heading, else added after the last used column).
    bool roadAddress = false;
};

// What the run works with. The host has the layout's sheet bound.
// A field added here is passed on where a kept form's run makes its own environment
// (runSearch).
struct RunEnvironment {
    SheetHost& host;
    AddressService& service;
    Prompter& prompter;
    // Loads the book and district index, with the freshness check where there is one.
    std::function<BookLoadResult()> loadBook;
    RunProgress* progress = nullptr;
    // Seconds on a steady clock; the system's steady clock when empty.
    std::function<double()> clock;
    // Shows the rows done before each exchange, for the user waiting on the service. A service in
    // process answers at once, and a host nobody looks at gains nothing from it.
    bool flushBeforeExchange = true;
    // The list's columns; the template's unless the list keeps its own.
    SheetLayout layout = SheetLayout::templateLayout();
    // Today's 5-digit codes, asked before the service and the book; null for no store: the run
    // then writes what it wrote before there was one.
    today::TodayStore* today = nullptr;
};

// A pass that ended early because a batch was cancelled or its exchange failed.
struct PassInterruption {
    int pass = 1;
    bool failed = false;         // the service failed; else it was cancelled
    std::string failure;         // what went wrong, for failed
    std::vector<int> batchRows;  // rows of the batch that got no answer
    int nextRow = 0;             // first row the pass did not reach; past lastEndRow for none
};

struct RunResult {
    enum class End {
        completed,    // the summary was shown
        dataChanged,  // the book's data changed: nothing touched
        programEnds,  // a damaged book or a failure finding the end row
        quit,         // the user closed the program during the run: no summary was shown
    };
    End end = End::completed;
    std::optional<Failure> failure;  // why the program ends, when a failure was the cause
    Text lastReply;                  // the text of the last service reply
    RunSummary summary;
    int lastEndRow = 0;
    int batchesSent = 0;
    int exchanges = 0;  // requests sent, resends included
    int requests = 0;   // request records collected
    bool secondPass = false;
    bool cancelled = false;  // the user stopped the run (its progress asked); no pass followed
    std::vector<PassInterruption> interruptions;
    // Rows of answered batches that no reply record answered even after the resend, marked as
    // such and still unanswered at the end.
    std::vector<int> unansweredRows;
    // Rows whose address the store of today's codes gives two codes: left to the service and the
    // book, as before there was a store.
    std::vector<int> todayAmbiguousRows;
    // The column the road-name addresses went to; noColumn for none.
    ColumnCode roadAddressColumn = noColumn;
};

// Runs the search. Failures of the host or the service other than those reported in the
// result reach the caller as Failure.
RunResult runSearch(const RunRequest& request, RunEnvironment& environment);

}  // namespace mailora
