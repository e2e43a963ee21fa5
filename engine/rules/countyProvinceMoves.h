#pragma once
// Counties that moved to another province: the tokeniser's province follows the county.

#include "engine/addressTokens.h"

namespace mailora {

// Sets province to the county's present province, marking the change, when a row names the
// province and county.
void moveCountyProvince(AddressTokens& tokens, TextView county);

}  // namespace mailora
