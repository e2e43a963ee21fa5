#pragma once
// Districts of a former city that the book files under the city alone: the second reading keys
// a district word by the city (회원구 → 마산시), and adds no district to the city.

#include "base/text.h"
#include "engine/searchKey.h"

namespace mailora {

// Whether the book files city without its districts: a district word after it adds nothing to
// the city.
bool filesWithoutDistricts(TextView city);

// The second reading's key for district word: the listed city, or the word itself, with an
// empty town.
SearchKey districtWordKey(TextView word);

}  // namespace mailora
