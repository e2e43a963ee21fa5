#pragma once
// How one pass of a match ends.

namespace mailora {

enum class PassStep {
    result,      // index names the chosen candidate
    none,        // no match
    retry,       // another pass, without the building
    lastResort,  // the second match's approximate result
};

struct PassOutcome {
    PassStep step = PassStep::none;
    int index = 0;  // 1-based, for result
};

}  // namespace mailora
