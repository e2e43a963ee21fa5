#pragma once
// Cities whose towns the book files under their districts only: widening the second match's key
// drops the city.

#include "base/text.h"

namespace mailora {

// Drops a listed city at the start of key (안양시^비산동 → 비산동). Returns whether it did.
bool dropDistrictFiledCity(Text& key);

}  // namespace mailora
