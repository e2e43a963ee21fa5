#pragma once
// Buildings that the first match pins to the start of a book field when the address names their
// town: elsewhere the book holds the name inside a longer one.

#include "engine/addressTokens.h"

namespace mailora {

// Puts "^" before building when a row's prefix begins it and the row's town occurs in
// fullAddress.
void pinBuilding(AddressTokens& tokens);

}  // namespace mailora
