#pragma once
// A source sheet in the memory host, a service answering from a table, a recording prompter and
// progress, and the real postcode book: what a run test needs.

#include <vector>

#include "batch/runProgress.h"
#include "batch/runSearch.h"
#include "tests/batch/rowAnswerService.h"
#include "tests/support/memoryHost.h"
#include "tests/support/recordingPrompter.h"

namespace mailora::testing {

// The whole-country book beside the repository, read once.
const LoadedBook& realBook();

// A search over a list of the host, with its layout, against the real book: with the service,
// prompter and request given, or a first search with a service that answers no request.
RunResult runOnList(SheetHost& host, const SheetLayout& layout, AddressService& service,
                    Prompter& prompter, const RunRequest& request = {});
RunResult runOnList(SheetHost& host, const SheetLayout& layout);

class RecordingProgress : public RunProgress {
  public:
    void progressed(const RunProgressState& state) override { states.push_back(state); }
    // The user cancels, or closes the program, once the row is handled (0: never).
    RunStop stopRequested() const override {
        if (stopAfterRow == 0 || states.empty() || states.back().row < stopAfterRow)
            return RunStop::none;
        return stop;
    }
    std::vector<RunProgressState> states;
    int stopAfterRow = 0;
    RunStop stop = RunStop::cancel;
};

struct RunFixture {
    RunFixture();

    // Writes a data row: postcode, address and detailed address.
    void row(int r, const Text& postcode, const Text& address, const Text& detail = {});
    RunResult run(SearchMode searchMode = SearchMode::missingPostcodes);

    MemoryHost host;
    RowAnswerService service;
    RecordingPrompter prompter;
    RecordingProgress progress;
    RunRequest request;
    // The clock's readings, in order; the last one repeats. Empty: the clock reads 0.
    std::vector<double> clockReadings;
    std::function<BookLoadResult()> loadBook;
    SheetLayout layout = SheetLayout::templateLayout();
    today::TodayStore* today = nullptr;  // the store of today's codes; none by default
};

}  // namespace mailora::testing
