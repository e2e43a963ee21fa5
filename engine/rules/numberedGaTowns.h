#pragma once
// Towns numbered by 가 that the book writes with 동 before the number (양평1가 → 양평동1가).

#include "base/text.h"
#include "engine/rules/reading.h"
#include "engine/searchKey.h"

namespace mailora {

// Puts 동 before the number when key ends in a town the reading lists, its digit and 가. Returns
// whether it did.
bool spellGaTownWithDong(SearchKey& key, Reading reading);

}  // namespace mailora
