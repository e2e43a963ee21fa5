#pragma once
// Villages that the first match renames when the estate in the building lies, as the address
// shows, in another village.

#include "engine/addressTokens.h"

namespace mailora {

// Renames villageOrRoad by the first row that applies, marking the new name.
void renameVillageByBuilding(AddressTokens& tokens);

}  // namespace mailora
