#pragma once
// Renames a building that the address names by a former name, and moves the address of a
// relocated office to its present town.

#include "engine/addressTokens.h"

namespace mailora {

// At most one alias row applies. A match sets building and changeNotice to the new name and the
// changed flag; for a relocated office it also sets searchKey and the office's notice.
void applyBuildingAlias(AddressTokens& tokens);

}  // namespace mailora
