#pragma once
// Provinces without cities, counties or districts: their towns follow the province at once, and
// the key is the province, two carets and the town (세종^^조치원읍).

#include "base/text.h"

namespace mailora {

// Whether province is a listed province.
bool hasNoCities(TextView province);

// The key of town in province, a listed province.
Text citylessKey(TextView province, TextView town);

// When key is the key of a listed province, the key without the province and its first caret.
// Returns whether it was.
bool dropCitylessProvince(TextView key, Text& rest);

}  // namespace mailora
