#pragma once
// Steps of reading villages, lot numbers and buildings that the first and the second parse share.

#include "engine/addressTokens.h"

namespace mailora {

// A village glued to its number (성내리12) is cut after its 리: the village is stored and word
// keeps the number. Returns false when the word has no such form.
bool splitGluedVillage(Text& word, AddressTokens& tokens);

// Villages that the book knows under another name.
void renameVillage(AddressTokens& tokens);

// The last touches to the building: a trailing "A" after Hangul is an apartment, and a block
// written after a dash in the building (…3-101) becomes the block when none is known.
void finishBuilding(AddressTokens& tokens);

}  // namespace mailora
