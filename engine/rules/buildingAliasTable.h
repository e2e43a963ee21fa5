#pragma once
// Buildings that addresses still name by a former name: where the district fragment occurs in the
// search key and the old name in the building, the building takes the new name.

#include <span>

#include "base/text.h"
#include "engine/searchKey.h"

namespace mailora {

struct BuildingAlias {
    TextView districtFragment;
    TextView oldName;
    TextView newName;
};

// Every row in order; the first matching row wins, so the order is part of the table.
std::span<const BuildingAlias> buildingAliasTable();

// The first row whose old name occurs in building and whose district fragment occurs in
// searchKey; nullptr when none does.
const BuildingAlias* findBuildingAlias(TextView building, const SearchKey& searchKey);

}  // namespace mailora
