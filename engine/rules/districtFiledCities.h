#pragma once
// Cities whose towns the book files under their districts only: widening the second match's key
// drops the city.

#include "engine/searchKey.h"

namespace mailora {

// Drops a listed city that is the district of key (안양시 and 비산동 → 비산동). Returns whether it
// did.
bool dropDistrictFiledCity(SearchKey& key);

}  // namespace mailora
