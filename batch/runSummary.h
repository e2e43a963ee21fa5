#pragma once
// The summary a batch run ends with: how many rows were searched, how many are left unprocessed,
// how long it took and, when rows are left, the success rate in the title. A full re-search adds
// the postcodes it changed and confirmed; rows the service never answered and a run stopped
// before its end are said with their counts; the legend of the status marks is added on request.

#include "base/prompter.h"
#include "base/text.h"

namespace mailora {

struct RunSummary {
    int searchedCount = 0;
    int foundCount = 0;        // rows with a postcode decided, confirmed ones included
    int unprocessedCount = 0;  // searchedCount - foundCount
    long elapsedSeconds = 0;

    bool everyRow = false;    // a full re-search: the changed and confirmed counts are shown
    int changedCount = 0;     // postcodes replaced by another (the former one kept, see below)
    int confirmedCount = 0;   // postcodes found again as they were
    int unansweredCount = 0;  // rows the address service never answered

    // The run stopped before its end: cancelled by the user, or the service failed.
    bool stopped = false;
    bool stoppedByFailure = false;
    int notReachedCount = 0;  // rows with an address the run did not finish
    int firstNotReachedRow = 0;

    bool legend = false;  // the meaning of the status marks follows the figures

    // Where a changed row's former postcode is written: the postcode cell's note, the status
    // column of a list that keeps no notes (CSV), or the results sheet of a form kept as it came.
    enum class FormerAt { note, statusColumn, resultsSheet };
    FormerAt formerAt = FormerAt::note;

    // Which kind of postcode the rows got. With a store of today's codes both counts are shown;
    // without one, a run that wrote 6-digit codes says once that they are 2015's and how to
    // bring in today's.
    bool todayStore = false;
    int fiveDigitCount = 0;  // today's 5-digit codes the rows have after the run
    int sixDigitCount = 0;   // 2015 6-digit codes from the book
    int keptCount = 0;       // typed 5-digit codes kept where nothing of today's could decide

    Text elapsed() const;
    float successRate() const;
    // The summary box: information icon, its title and its text.
    Message message() const;
};

}  // namespace mailora
