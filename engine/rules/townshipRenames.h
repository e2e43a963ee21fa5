#pragma once
// Townships (읍, 면) renamed or raised from 면 to 읍, some only within one city or county.

#include <initializer_list>
#include <span>

#include "engine/rules/nameRule.h"
#include "engine/rules/renameMark.h"

namespace mailora {

struct TownshipRename {
    std::initializer_list<TextView> townships;
    TextView previous;  // the city or county word that must stand before it; empty: any
    NameRule newName;
    RenameMark mark = RenameMark::withNotice;
};

std::span<const TownshipRename> townshipRenames();

// The first row that lists township and whose city or county is previous; nullptr when none.
const TownshipRename* findTownshipRename(TextView township, TextView previous);

}  // namespace mailora
