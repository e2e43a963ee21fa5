#pragma once
// Search keys that the first scan searches with their last character: without it they would
// also find the records of other towns.

#include "engine/searchKey.h"

namespace mailora {

// Whether key holds a listed fragment in its place.
bool searchesWholeTown(const SearchKey& key);

}  // namespace mailora
