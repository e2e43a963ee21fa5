#pragma once
// Steps shared by the first match and the second match.

#include "engine/addressTokens.h"
#include "engine/searchContext.h"

namespace mailora {

// The result that names candidate index (1-based) of the list.
MatchResult resultAt(const CandidateList& candidates, int index, bool approximate = false);

// Trailing characters at most "9" removed.
Text stripTrailingAtMostNine(TextView text);

// The village without its trailing 리 and characters at most "9" (성내1리 gives 성내).
Text villageStem(TextView village);

// The block choice: the first candidate whose text after "(" names or spans the block; 0 when
// none does. Lettered blocks compare as text unless numericOnly.
int chooseByBlock(const CandidateList& candidates, TextView block, bool numericOnly);

// Removes the first blank at or after character 18 of every candidate, so that a building the
// book writes in two words matches; not for the keys whose buildings keep their blank.
void joinBuildingWords(CandidateList& candidates, TextView key);

// An "아파트" building named after its town loses the town's first two characters when a block is
// known; otherwise the block is read from after "아파트" and the building is cut there.
void cutBuildingAtApartment(AddressTokens& tokens);

// Collects the records in which key occurs followed by a digit or by last, up to limit.
void scanKeyFollowedByDigitOr(SearchContext& context, TextView key, char16_t last, int limit);

}  // namespace mailora
