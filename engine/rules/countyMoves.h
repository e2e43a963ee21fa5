#pragma once
// Counties whose townships now belong to another city or county (북제주군 → 제주시, the
// townships of 괴산군 that became 증평군, …).

#include "engine/addressTokens.h"

namespace mailora {

// The city that county (the word before township) now is, marking the rename; the county
// unchanged when no row applies.
Text moveCounty(AddressTokens& tokens, TextView county, TextView township);

}  // namespace mailora
