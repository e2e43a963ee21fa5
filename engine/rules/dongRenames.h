#pragma once
// Urban dongs merged, split or renamed: each row lists former names and builds the name that the
// postcode book now uses, some only where the address names a certain place.

#include <initializer_list>
#include <span>

#include "engine/rules/nameRule.h"
#include "engine/rules/renameMark.h"
#include "engine/rules/rowCondition.h"

namespace mailora {

struct DongRename {
    std::initializer_list<TextView> formerNames;
    NameRule newName;  // built from the former name
    RowCondition condition = always;
    RenameMark mark = RenameMark::withNotice;
};

// Every former name is listed in one row only, so the order of the rows decides nothing.
std::span<const DongRename> dongRenames();

// The row that lists dong as a former name; nullptr when none does.
const DongRename* findDongRename(TextView dong);

}  // namespace mailora
