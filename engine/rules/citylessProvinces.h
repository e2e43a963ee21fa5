#pragma once
// Provinces without cities, counties or districts: their towns follow the province at once, and
// the key is the province, an empty district field and the town (세종^^조치원읍).

#include "engine/searchKey.h"

namespace mailora {

// Whether province is a listed province.
bool hasNoCities(TextView province);

// The key of town in province, a listed province.
SearchKey citylessKey(TextView province, TextView town);

// When key is the key of a listed province, the fields after the province (the empty one and
// the town, joined). Returns whether it was.
bool dropCitylessProvince(const SearchKey& key, Text& rest);

}  // namespace mailora
