#pragma once
// Public offices that have moved: when a building alias gives one of these names, the address is
// searched in the office's present town, and the notice names that town.

#include <span>

#include "base/text.h"

namespace mailora {

struct OfficeRelocation {
    enum class Notice { replacesName, beforeName };

    TextView office;
    TextView district;  // the search key of the new place: its district and town
    TextView town;
    TextView notice;
    Notice form;  // whether the notice stands alone or is put in front of the office's name
};

std::span<const OfficeRelocation> officeRelocations();

// The row of the office named exactly office; nullptr for any other name.
const OfficeRelocation* findOfficeRelocation(TextView office);

}  // namespace mailora
