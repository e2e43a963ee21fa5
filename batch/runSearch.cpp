#include "batch/runSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "base/encoding.h"
#include "batch/codeKinds.h"
#include "batch/findEndRow.h"
#include "batch/layoutHeadings.h"
#include "batch/passDiagnostics.h"
#include "batch/rowMarks.h"
#include "batch/searchResultSheet.h"
#include "engine/bookSearch.h"
#include "engine/rowLookup.h"
#include "engine/tokeniser.h"
#include "service/sendBatch.h"
#include "sheet/bulkScope.h"
#include "today/requestAnswer.h"

namespace mailora {

namespace {

// The heading of the column the building's road-name address goes to.
constexpr char16_t roadAddressHeading[] = u"도로명주소";

// Whether the row's code is one of today's that a 2015 code must not replace.
bool todayCode(const Text& postcode) {
    return codeKind(postcode) == CodeKind::today;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One run's state: the book it matches against, the counters, the batch being collected.
// What the passes count: rows found, and whether a row asks for the second pass.
struct RunCounters {
    int foundCount = 0;
    int changedCount = 0;
    int confirmedCount = 0;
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
          today_(environment.today),
          searchMode_(request.searchMode),
          diagnostics_(!request.diagnosticId.empty() && request.accountId == request.diagnosticId) {
    }

    void run(int lastEndRow, double startTime) {
        lastEndRow_ = lastEndRow;
        former_.assign(static_cast<size_t>(lastEndRow_) + 1, Text());
        retry_.assign(static_cast<size_t>(lastEndRow_) + 1, false);
        kinds_.assign(static_cast<size_t>(lastEndRow_) + 1, CodeKind::none);
        renote_.assign(static_cast<size_t>(lastEndRow_) + 1, false);
        // A form kept as it came gets its postcodes only: no column of road-name addresses.
        if (request_.roadAddress && today_ && !keptForm_) roadColumn_ = roadAddressColumn();
        result_.roadAddressColumn = roadColumn_;
        runPass(Pass::first);
        if (counters_.passNumber == 1 && !result_.cancelled) {
            searchMode_ = SearchMode::missingPostcodes;
            counters_.passNumber = 2;
            result_.secondPass = true;
            runPass(Pass::second);
        }
        if (stopRequested() == RunStop::quit) {
            result_.end = RunResult::End::quit;
            return;
        }
        noteCodeKinds();
        host_.select({layout_.address, lastEndRow_});
        const double endTime = now();

        // A row of the service's that the second pass found locally is answered after all.
        std::erase_if(result_.unansweredRows, [&](int r) {
            return host_.colorIndex({layout_.address, r}) != mark::unanswered;
        });

        RunSummary& s = result_.summary;
        s.searchedCount = searchedCount_;
        s.foundCount = counters_.foundCount;
        s.unprocessedCount = searchedCount_ - counters_.foundCount;
        s.elapsedSeconds = static_cast<long>(std::floor(endTime - startTime));
        s.everyRow = request_.searchMode == SearchMode::everyRow;
        s.changedCount = counters_.changedCount;
        s.confirmedCount = counters_.confirmedCount;
        s.unansweredCount = static_cast<int>(result_.unansweredRows.size());
        s.legend = request_.summaryLegend;
        s.todayStore = today_ != nullptr;
        s.formerAt = keptForm_            ? RunSummary::FormerAt::resultsSheet
                     : layout_.colourless ? RunSummary::FormerAt::statusColumn
                                          : RunSummary::FormerAt::note;
        s.keptCount = keptCount_;
        for (CodeKind k : kinds_) {
            s.fiveDigitCount += k == CodeKind::today;
            s.sixDigitCount += k == CodeKind::book;
        }
        summariseStop(s);
        if (keptForm_) keptForm_->writeResults(lastEndRow_);
        host_.flush();
        env_.prompter.ask(s.message());
    }

    double now() const { return env_.clock ? env_.clock() : steadySeconds(); }

    // A list kept as it came: the rows' results go to the results sheet before the summary.
    void keepForm(KeptFormHost& kept) { keptForm_ = &kept; }

  private:
    void runPass(Pass pass) {
        pass_ = pass;
        bool going = true;
        for (int r = layout_.firstDataRow(); r <= lastEndRow_ && going; ++r) {
            going = handleRow(r);
            report(r);
            if (going && cancelRequested()) {
                stopForCancel(r + 1);
                return;
            }
        }
        if (going && !pending_.empty()) going = sendPending(lastEndRow_ + 1);
        if (!going && cancelRequested()) result_.cancelled = true;
    }

    RunStop stopRequested() const {
        return env_.progress ? env_.progress->stopRequested() : RunStop::none;
    }
    bool cancelRequested() const { return stopRequested() != RunStop::none; }

    // The user stopped the run: the batch being collected is not sent, its rows stay as they were.
    void stopForCancel(int nextRow) {
        result_.cancelled = true;
        result_.interruptions.push_back({
            .pass = pass_ == Pass::first ? 1 : 2,
            .failed = false,
            .batchRows = pendingRows(),
            .nextRow = nextRow,
        });
        pending_.clear();
    }

    std::vector<int> pendingRows() const {
        std::vector<int> rows;
        for (const AddressRequest& r : pending_) rows.push_back(r.row);
        return rows;
    }

    // Whether the pass takes up a row whose postcode cell reads before (trimmed, "0" as empty).
    bool takesUp(int r, const Text& before) const {
        if (searchMode_ == SearchMode::everyRow || before.empty()) return true;
        return pass_ == Pass::second && retry_[static_cast<size_t>(r)];
    }

    // A run that ended before its last row: how many rows with an address it left, and the first.
    void summariseStop(RunSummary& s) {
        if (result_.interruptions.empty()) return;
        const PassInterruption& stop = result_.interruptions.back();
        if (!result_.cancelled && stop.pass != (result_.secondPass ? 2 : 1)) return;
        s.stopped = true;
        s.stoppedByFailure = stop.failed;
        s.notReachedCount = static_cast<int>(stop.batchRows.size());
        s.firstNotReachedRow = stop.batchRows.empty() ? 0 : stop.batchRows.front();
        for (int r = stop.nextRow; r <= lastEndRow_; ++r) {
            if (host_.value({layout_.address, r}).empty() &&
                (layout_.addressFallback == noColumn ||
                 host_.value({layout_.addressFallback, r}).empty()))
                continue;
            Text before = trimSpaces(host_.value({layout_.postcode, r}));
            if (numericValue(before) == 0) before.clear();
            if (!takesUp(r, before)) continue;
            if (s.notReachedCount++ == 0) s.firstNotReachedRow = r;
        }
    }

    void count(PostcodeWrite written) {
        switch (written) {
            case PostcodeWrite::none:
                return;
            case PostcodeWrite::changed:
                ++counters_.changedCount;
                break;
            case PostcodeWrite::confirmed:
                ++counters_.confirmedCount;
                break;
            case PostcodeWrite::found:
                break;
        }
        ++counters_.foundCount;
    }

    // False when the pass ends here.
    bool handleRow(int r) {
        const Text postcodeCell = host_.value({layout_.postcode, r});
        Text before = trimSpaces(postcodeCell);
        if (numericValue(before) == 0) before.clear();
        if (!takesUp(r, before)) return true;
        // A full re-search keeps what the row had: the postcode stays unless another is decided.
        if (pass_ == Pass::first && searchMode_ == SearchMode::everyRow)
            former_[static_cast<size_t>(r)] = before;
        const Text& former = former_[static_cast<size_t>(r)];

        Text address = host_.value({layout_.address, r});
        if (address.empty() && layout_.addressFallback != noColumn)
            address = host_.value({layout_.addressFallback, r});
        // A row of headings among the data (the list's own below a sender's block taken for
        // them, or headings repeated) is no recipient: its cells are never written.
        if (roleOfHeading(address) || roleOfHeading(postcodeCell)) return true;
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
        if (today_ && pass_ == Pass::first && answeredToday(r, outcome, former)) return true;
        switch (outcome.route) {
            case Route::skipped:
                // The second pass leaves a road-name row alone; taking it up would wipe the mark
                // of a row the service could not resolve and leave it looking untouched.
                return true;
            case Route::road:
            case Route::lot:
                // Taken up when its answer comes: a batch cancelled or failed leaves its rows
                // as they were.
                pending_.push_back(*outcome.request);
                ++result_.requests;
                return static_cast<int>(pending_.size()) < batchSize || sendPending(r + 1);
            case Route::box:
            case Route::local:
                break;
        }
        markTakenUp(host_, layout_, r);
        if (todayCode(former) && outcome.postcodeFound && !todayCode(outcome.postcode)) {
            // The book knows only 2015 codes: a typed code of today's stays where the book finds
            // the address, unmarked but for a renamed place.
            RowOutcome kept;
            if (outcome.mark == mark::renamed) {
                kept.mark = outcome.mark;
                kept.status = outcome.status;
            }
            writeRowOutcome(host_, layout_, r, kept, former);
            keep(r);
            return true;
        }
        const PostcodeWrite written = writeRowOutcome(host_, layout_, r, outcome, former);
        if (outcome.clearPostcode && !former.empty()) retry_[static_cast<size_t>(r)] = true;
        count(written);
        if (written != PostcodeWrite::none) wrote(r, codeKind(outcome.postcode), written);
        return true;
    }

    // A typed code of today's where only a 2015 code was found: kept, and the row counts as
    // found.
    void keep(int r) {
        ++keptCount_;
        ++counters_.foundCount;
        kinds_[static_cast<size_t>(r)] = CodeKind::today;
    }

    void wrote(int r, CodeKind kind, PostcodeWrite written) {
        kinds_[static_cast<size_t>(r)] = kind;
        // A code of today's over a 2015 one: the cell's note of the 2015 code goes.
        if (kind == CodeKind::today && written == PostcodeWrite::changed)
            renote_[static_cast<size_t>(r)] = true;
    }

    // The store of today's codes decides a road or lot row, or a local row naming a building: that
    // code is the row's, without the service or the book. An ambiguous key is no answer: the row
    // goes on as it would without a store.
    bool answeredToday(int r, const RowOutcome& outcome, const Text& former) {
        today::TodayAnswer answer;
        if (outcome.request)
            answer = today::answerRequest(*today_, *outcome.request);
        else if (outcome.route == Route::local)
            answer = today::answerBuildingName(*today_, tokens_);
        if (answer.status == today::TodayStatus::ambiguous) result_.todayAmbiguousRows.push_back(r);
        if (!answer) return false;
        markTakenUp(host_, layout_, r);
        RowOutcome found;
        found.postcodeFound = true;
        found.postcode = u16(answer.codeText());
        if (outcome.mark == mark::renamed) {
            found.mark = outcome.mark;
            found.status = outcome.status;
        }
        const PostcodeWrite written = writeRowOutcome(host_, layout_, r, found, former);
        count(written);
        wrote(r, CodeKind::today, written);
        writeRoadAddress(r, answer);
        return true;
    }

    // The building's road-name address beside the row; never over text already in its cell.
    void writeRoadAddress(int r, const today::TodayAnswer& answer) {
        if (roadColumn_ == noColumn) return;
        const Text address = today_->roadAddress(answer);
        if (address.empty()) return;
        const Cell cell{roadColumn_, r};
        if (host_.value(cell).empty()) host_.setValue(cell, address);
    }

    // The 도로명주소 column of the list that holds no role of the layout, or stands in for an empty
    // address (as it does once written beside a list's 주소), else one added after the last used
    // column. A road-name address that is the list's address is read, never written.
    ColumnCode roadAddressColumn() {
        const Text wanted = headingKey(roadAddressHeading);
        const auto isRole = [&](ColumnCode c) {
            if (c == layout_.diagnostics) return true;
            for (auto member : roleColumns)
                if (layout_.*member == c) return true;
            return false;
        };
        int last = host_.usedColumnCount();
        for (auto member : roleColumns)
            if (layout_.*member != noColumn) last = std::max(last, layout_.*member - 'A' + 1);
        for (int i = 0; i < last && i < maxSheetColumns; ++i) {
            const ColumnCode c = firstSheetColumn + i;
            if (!isRole(c) && headingKey(host_.value({c, layout_.headingRow})) == wanted) return c;
        }
        if (last >= maxSheetColumns) return noColumn;
        const ColumnCode added = firstSheetColumn + last;
        host_.setValue({added, layout_.headingRow}, roadAddressHeading);
        return added;
    }

    // With a store of today's codes, a row left with a 2015 code says so on its postcode cell; a
    // row given today's code over one loses that note.
    void noteCodeKinds() {
        std::map<int, CodeKind> noted;
        for (int r = layout_.firstDataRow(); r <= lastEndRow_; ++r) {
            const auto i = static_cast<size_t>(r);
            if (today_ && kinds_[i] == CodeKind::book)
                noted.emplace(r, CodeKind::book);
            else if (renote_[i])
                noted.emplace(r, CodeKind::today);
        }
        mailora::noteCodeKinds(host_, layout_.postcode, noted);
    }

    // Sends the collected batch; false when it was cancelled or failed, which ends the pass.
    bool sendPending(int nextRow) {
        if (env_.flushBeforeExchange) host_.flush();
        const BatchOutcome outcome = sendBatch(env_.service, request_.accountId, pending_);
        for (const ReplyRecord& answer : outcome.answers) {
            const Text& former = former_[static_cast<size_t>(answer.row)];
            markTakenUp(host_, layout_, answer.row);
            if (todayCode(former) && codeKind(answer.postcode) == CodeKind::book) {
                // A 2015 code never replaces a typed code of today's.
                keep(answer.row);
                continue;
            }
            const PostcodeWrite written = writeServiceAnswer(host_, layout_, answer, former);
            if (answer.postcode == u"N") {
                counters_.passNumber = 1;  // an unresolved row asks for the second pass
                if (!former.empty()) retry_[static_cast<size_t>(answer.row)] = true;
            }
            count(written);
            if (written != PostcodeWrite::none)
                wrote(answer.row, codeKind(answer.postcode), written);
        }
        pending_.clear();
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
        for (int r : outcome.unansweredRows) {
            markTakenUp(host_, layout_, r);
            markUnanswered(host_, layout_, r);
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
    today::TodayStore* const today_;
    AddressTokens tokens_;
    RunCounters counters_;
    SearchMode searchMode_;
    const bool diagnostics_;
    Pass pass_ = Pass::first;
    int lastEndRow_ = 0;
    int searchedCount_ = 0;
    // The requests of the batch being collected, in row order.
    std::vector<AddressRequest> pending_;
    // By row: the postcode the row had before a full re-search, and whether the row was left
    // undecided with it kept, so that the second pass takes it up although its cell is filled.
    std::vector<Text> former_;
    std::vector<bool> retry_;
    // By row: the kind of code the run left in it (none where it wrote none), and whether its
    // cell's note of a 2015 code is to go.
    std::vector<CodeKind> kinds_;
    std::vector<bool> renote_;
    int keptCount_ = 0;
    ColumnCode roadColumn_ = noColumn;
    KeptFormHost* keptForm_ = nullptr;
};

// The run over the environment's host with the book loaded; kept: the list is kept as it came.
RunResult runOn(const RunRequest& request, RunEnvironment& environment,
                const BookLoadResult& loaded, KeptFormHost* kept) {
    RunResult result;
    SearchRun run(request, environment, loaded.loaded, result);
    if (kept) run.keepForm(*kept);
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
    explainStatusHeading(environment.host, environment.layout);
    run.run(result.lastEndRow, startTime);
    return result;
}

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

    // A list kept as it came is run through a host that keeps its marks aside, without the
    // diagnostics that would fill a column of its own.
    std::optional<KeptFormHost> kept;
    std::optional<RunEnvironment> keptEnvironment;
    if (environment.layout.formKept) {
        SheetLayout layout = environment.layout;
        layout.diagnostics = noColumn;
        kept.emplace(environment.host, layout);
        kept->readEarlierResults();
        keptEnvironment.emplace(RunEnvironment{
            .host = *kept,
            .service = environment.service,
            .prompter = environment.prompter,
            .loadBook = environment.loadBook,
            .progress = environment.progress,
            .clock = environment.clock,
            .flushBeforeExchange = environment.flushBeforeExchange,
            .layout = layout,
            .today = environment.today,
        });
    }
    RunEnvironment& env = keptEnvironment ? *keptEnvironment : environment;
    return runOn(request, env, loaded, kept ? &*kept : nullptr);
}

}  // namespace mailora
