#pragma once
// Search keys whose book records write their buildings in two words that must stay apart: the
// candidates keep their blank.

#include "engine/searchKey.h"

namespace mailora {

// Whether key is a listed key.
bool keepsBuildingBlank(const SearchKey& key);

}  // namespace mailora
