#pragma once
// Pins an apartment name that several towns share to the start of a book field.

#include "engine/addressTokens.h"

namespace mailora {

// For an apartment building (one that contains "아파트") whose first three characters are a listed
// prefix, one "^" goes in front of building for every listed place name that occurs in
// fullAddress.
void applyApartmentPrefix(AddressTokens& tokens);

}  // namespace mailora
