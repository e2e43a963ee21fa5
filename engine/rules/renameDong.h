#pragma once
// The dong step of the district changes: rewrites a dong word from a former spelling or name to
// the one the postcode book uses, after the city word before it has been settled.

#include "engine/addressTokens.h"

namespace mailora {

// Dong word k as the book writes it: the patterns and the rename table read word k, and the
// rewrite is returned while word k stays as it is. May mark.
Text renameDong(AddressTokens& tokens, int k);

}  // namespace mailora
