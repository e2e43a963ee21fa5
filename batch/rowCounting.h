#pragma once
// Whether a postcode the local match wrote counts as found.

#include "base/text.h"
#include "batch/searchMode.h"

namespace mailora {

// In a full re-search (mode 2) a postcode equal to the one the row already held is not counted:
// the run did not improve the row.
inline bool countsAsFound(SearchMode searchMode, TextView written, TextView before) {
    return !(searchMode == SearchMode::everyRow && written == before);
}

}  // namespace mailora
