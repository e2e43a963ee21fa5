#pragma once
// Whether a postcode the local match wrote counts as found.

#include "base/text.h"

namespace mailora {

// In a full re-search (mode 2) a postcode equal to the one the row already held is not counted:
// the run did not improve the row.
inline bool countsAsFound(int searchMode, TextView written, TextView before) {
    return !(searchMode == 2 && written == before);
}

}  // namespace mailora
