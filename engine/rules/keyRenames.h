#pragma once
// Search keys that the first match rewrites to the town or district the book files them under.

#include "engine/addressTokens.h"

namespace mailora {

// Rewrites key when a row names it, reporting the rename on tokens as the row says.
void renameKey(SearchKey& key, AddressTokens& tokens);

}  // namespace mailora
