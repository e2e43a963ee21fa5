#pragma once
// The second pass's diagnostics for the diagnostic account: how the address was read, slots 0
// to 6 joined by "|", written into F before the building and the main number are dropped.

#include "engine/addressTokens.h"

namespace mailora {

Text slotText(const AddressTokens& tokens);

// The slots of a prepared address as the second pass reads it, before it clears the building
// and the main number.
Text secondPassDiagnostics(TextView address);

}  // namespace mailora
