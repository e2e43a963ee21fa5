#pragma once
// The dong step of the district changes: rewrites a dong word from a former spelling or name to
// the one the postcode book uses, after the city word before it has been settled.

#include "engine/addressTokens.h"

namespace mailora {

// dong is the text so far (equal to word k when called); the patterns and the rename table
// look at word k as it stands in tokens, and every rewrite goes to the result. May mark.
Text renameDong(AddressTokens& tokens, TextView dong, int k);

}  // namespace mailora
