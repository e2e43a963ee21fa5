#pragma once
// Townships whose villages became dongs, as the second reading's key ends in them: the village's
// dong takes the township's place in the key.

#include "engine/addressTokens.h"

namespace mailora {

// When a village was read and the key ends in a listed township, puts the village's dong in the
// township's place, drops the village and marks the rename. Returns whether it did.
bool replaceTownshipByVillageDong(AddressTokens& tokens);

}  // namespace mailora
