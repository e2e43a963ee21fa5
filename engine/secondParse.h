#pragma once
// The tolerant second reading of an address that the first match missed: long and glued
// province and city forms, district names through the district index, the cities divided into
// districts, and a match that can choose among lot-number ranges.

#include "engine/addressTokens.h"
#include "engine/searchContext.h"

namespace mailora {

// Re-reads tokens.fullAddress into tokens (every slot, the changed flag and the block cleared
// first) and matches it. The result may be approximate (the last resort).
MatchResult secondParseAndMatch(AddressTokens& tokens, SearchContext& context);

}  // namespace mailora
