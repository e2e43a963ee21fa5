#pragma once
// Whether an address names a place at all: a province, a district (시, 군, 구) or a town (읍, 면,
// 동, 가 or 리) that the book or its district index knows. A line of a building or a block alone
// (현대아파트 102동, 학교) names none; the book then holds no record that it decides.

#include "engine/searchContext.h"

namespace mailora {

// address is a prepared address line (prepareRowAddress), its glued parts written apart.
bool namesAPlace(TextView address, const SearchContext& context);

}  // namespace mailora
