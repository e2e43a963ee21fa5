#pragma once
// The local match: narrows the book to candidates by the search key, then by province, building,
// village and apartment block, and picks one record.

#include "engine/addressTokens.h"
#include "engine/searchContext.h"

namespace mailora {

// Matches tokenised address against the book. May rewrite searchKey, building, villageOrRoad
// and townOrBlock (normalisation, renames, the block read from the building) and the rename marks.
MatchResult matchAddress(AddressTokens& tokens, SearchContext& context);

}  // namespace mailora
