#pragma once
// Villages (리) that were renamed: both readings search the present name and report the rename.

#include "engine/addressTokens.h"

namespace mailora {

// Renames the village of tokens when a row names it and its condition holds.
void renameVillage(AddressTokens& tokens);

}  // namespace mailora
