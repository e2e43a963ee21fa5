#include "batch/runSearch.h"

#include <chrono>
#include <cmath>

#include "batch/findEndRow.h"
#include "batch/passDiagnostics.h"
#include "batch/rowCounting.h"
#include "batch/rowMarks.h"
#include "engine/bookSearch.h"
#include "engine/rowLookup.h"
#include "engine/tokeniser.h"
#include "service/sendBatch.h"
#include "sheet/bulkScope.h"

namespace mailora {

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One run's state: the book it matches against, the counters, the batch being collected.
// What the passes count: rows found, and whether a row asks for the second pass.
struct RunCounters {
    int foundCount = 0;
    int passNumber = 0;  // set to 1 when a row asks for the second pass
};

class SearchRun {
  public:
    SearchRun(const RunRequest& request, RunEnvironment& environment, const LoadedBook& book,
              RunResult& result)
        : request_(request),
          env_(environment),
          host_(environment.host),
          layout_(environment.layout),
          index_(book.book),
          context_(book, index_),
          result_(result),
          searchMode_(request.searchMode),
          diagnostics_(!request.diagnosticId.empty() && request.accountId == request.diagnosticId) {
    }

    void run(int lastEndRow, double startTime) {
        lastEndRow_ = lastEndRow;
        runPass(Pass::first);
        if (counters_.passNumber == 1) {
            searchMode_ = SearchMode::missingPostcodes;
            counters_.passNumber = 2;
            result_.secondPass = true;
            runPass(Pass::second);
        }
        host_.select({layout_.address, lastEndRow_});
        const double endTime = now();

        RunSummary& s = result_.summary;
        s.searchedCount = searchedCount_;
        s.foundCount = counters_.foundCount;
        s.unprocessedCount = searchedCount_ - counters_.foundCount;
        s.elapsedSeconds = static_cast<long>(std::floor(endTime - startTime));
        host_.flush();
        env_.prompter.ask(s.message());
    }

    double now() const { return env_.clock ? env_.clock() : steadySeconds(); }

  private:
    void runPass(Pass pass) {
        pass_ = pass;
        bool going = true;
        for (int r = layout_.firstDataRow(); r <= lastEndRow_ && going; ++r) {
            going = handleRow(r);
            report(r);
        }
        if (going && pendingCount_ > 0) sendPending(lastEndRow_ + 1);
    }

    // False when the pass ends here.
    bool handleRow(int r) {
        Text before = trimSpaces(host_.value({layout_.postcode, r}));
        if (numericValue(before) == 0) before.clear();
        if (searchMode_ == SearchMode::missingPostcodes && !before.empty()) return true;

        Text address = host_.value({layout_.address, r});
        if (address.empty() && layout_.addressFallback != noColumn)
            address = host_.value({layout_.addressFallback, r});
        if (address.empty()) {
            markTakenUp(host_, layout_, r);
            return true;
        }
        if (pass_ == Pass::first) ++searchedCount_;

        const Text detail = layout_.detail == noColumn ? Text() : host_.value({layout_.detail, r});
        const Text line = prepareRowAddress(address, detail);
        if (pass_ == Pass::second && diagnostics_ && layout_.diagnostics != noColumn)
            host_.setValue({layout_.diagnostics, r}, secondPassDiagnostics(line));
        const RowOutcome outcome = lookUpRow(line, tokens_, context_, pass_, r);
        // The second pass leaves a road-name row alone; taking it up would wipe the mark of a
        // row the service could not resolve and leave it looking untouched.
        if (outcome.route == Route::skipped) return true;
        markTakenUp(host_, layout_, r);
        switch (outcome.route) {
            case Route::skipped:
                return true;
            case Route::road:
            case Route::lot:
                pendingBatch_ += outcome.request + u"^";
                ++pendingCount_;
                ++result_.requests;
                return pendingCount_ < batchSize || sendPending(r + 1);
            case Route::box:
            case Route::local:
                break;
        }
        writeRowOutcome(host_, layout_, r, outcome);
        if (outcome.postcodeFound && countsAsFound(searchMode_, outcome.postcode, before))
            ++counters_.foundCount;
        return true;
    }

    // Sends the collected batch; false when it was cancelled or failed, which ends the pass.
    bool sendPending(int nextRow) {
        if (env_.flushBeforeExchange) host_.flush();
        const BatchOutcome outcome =
            sendBatch(env_.service, request_.accountId, pendingCount_, pendingBatch_);
        for (const ReplyRecord& answer : outcome.answers) {
            if (writeServiceAnswer(host_, layout_, answer))
                ++counters_.foundCount;
            else
                counters_.passNumber = 1;  // an unresolved row asks for the second pass
        }
        pendingBatch_.clear();
        pendingCount_ = 0;
        ++result_.batchesSent;
        result_.exchanges += outcome.exchanges;
        result_.lastReply = outcome.result;
        if (outcome.cancelled || outcome.failed) {
            result_.interruptions.push_back({
                .pass = pass_ == Pass::first ? 1 : 2,
                .failed = outcome.failed,
                .failure = outcome.failure,
                .batchRows = outcome.unansweredRows,
                .nextRow = nextRow,
            });
            return false;
        }
        result_.unansweredRows.insert(result_.unansweredRows.end(), outcome.unansweredRows.begin(),
                                      outcome.unansweredRows.end());
        return true;
    }

    void report(int row) {
        if (!env_.progress) return;
        env_.progress->progressed({
            .row = row,
            .lastEndRow = lastEndRow_,
            .pass = pass_ == Pass::first ? 1 : 2,
            .batchesSent = result_.batchesSent,
        });
    }

    const RunRequest& request_;
    RunEnvironment& env_;
    SheetHost& host_;
    const SheetLayout& layout_;
    BookIndex index_;
    SearchContext context_;
    RunResult& result_;
    AddressTokens tokens_;
    RunCounters counters_;
    SearchMode searchMode_;
    const bool diagnostics_;
    Pass pass_ = Pass::first;
    int lastEndRow_ = 0;
    int searchedCount_ = 0;
    Text pendingBatch_;
    int pendingCount_ = 0;
};

}  // namespace

RunResult runSearch(const RunRequest& request, RunEnvironment& environment) {
    RunResult result;
    const BookLoadResult loaded = environment.loadBook();
    if (loaded.outcome != BookLoadResult::Outcome::loaded) {
        Message m;
        m.icon = MessageIcon::critical;
        if (!loaded.title.empty()) m.title = loaded.title;
        m.text = loaded.message;
        environment.prompter.ask(m);
        result.end = loaded.outcome == BookLoadResult::Outcome::dataChanged
                         ? RunResult::End::dataChanged
                         : RunResult::End::programEnds;
        return result;
    }

    SearchRun run(request, environment, loaded.loaded, result);
    try {
        result.lastEndRow = findEndRow(environment.host, environment.layout);
    } catch (const Failure& f) {
        if (const auto report = endRowFailureReport(f, request.support))
            environment.prompter.ask(*report);
        result.end = RunResult::End::programEnds;
        result.failure = f;
        return result;
    }
    const double startTime = run.now();
    BulkScope bulk(environment.host);
    if (environment.layout.statusAdded)
        environment.host.setValue({environment.layout.status, environment.layout.headingRow},
                                  u"상태");
    run.run(result.lastEndRow, startTime);
    return result;
}

}  // namespace mailora
