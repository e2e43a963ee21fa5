#pragma once
// The summary a batch run ends with: how many rows were searched, how many are left unprocessed,
// how long it took and, when rows are left, the success rate in the title.

#include "base/prompter.h"
#include "base/text.h"

namespace mailora {

struct RunSummary {
    int searchedCount = 0;
    int foundCount = 0;
    int unprocessedCount = 0;  // searchedCount - foundCount
    long elapsedSeconds = 0;

    Text elapsed() const;
    float successRate() const;
    // The summary box: information icon, its title and its text.
    Message message() const;
};

}  // namespace mailora
