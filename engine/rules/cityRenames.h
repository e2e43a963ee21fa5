#pragma once
// Cities, counties and districts that addresses still write by a former name: merged into another
// city, raised from county to city, or split into new districts.

#include <initializer_list>

#include "engine/rules/nameRule.h"
#include "engine/rules/renameMark.h"

namespace mailora {

struct CityRename {
    std::initializer_list<TextView> formerNames;
    NameRule newName;
    RenameMark mark;
};

// The row that lists token as a former name; nullptr when none does.
const CityRename* findCityRename(TextView token);

}  // namespace mailora
