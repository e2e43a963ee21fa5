#pragma once
// Estate blocks that the book does not list: an address naming one matches nothing rather than
// whichever block of the estate comes first.

#include "engine/addressTokens.h"

namespace mailora {

// Whether the search key, building and block of tokens name an unlisted block.
bool isUnlistedBlock(const AddressTokens& tokens);

}  // namespace mailora
