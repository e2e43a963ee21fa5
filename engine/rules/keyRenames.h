#pragma once
// Search keys that the first match rewrites to the town or district the book files them under.

#include "engine/addressTokens.h"

namespace mailora {

// Rewrites searchKey when a row names it, reporting the rename as the row says.
void renameKey(AddressTokens& tokens);

}  // namespace mailora
