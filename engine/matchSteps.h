#pragma once
// Steps shared by the first match and the second match.

#include "engine/addressTokens.h"
#include "engine/passOutcome.h"
#include "engine/searchContext.h"

namespace mailora {

// The result that names candidate index (1-based) of the list.
MatchResult resultAt(const CandidateList& candidates, int index, bool approximate = false);

// The key without its trailing characters at most "9".
SearchKey stripTrailingAtMostNine(const SearchKey& key);

// The village without its trailing 리 and characters at most "9" (성내1리 gives 성내).
Text villageStem(TextView village);

// The block choice: the first candidate whose text after "(" names or spans the block; 0 when
// none does. Lettered blocks compare as text unless numericOnly.
int chooseByBlock(const CandidateList& candidates, TextView block, bool numericOnly);

// Removes the first blank at or after character 18 of every candidate, so that a building the
// book writes in two words matches; not for the keys whose buildings keep their blank.
void joinBuildingWords(CandidateList& candidates, const SearchKey& key);

// An "아파트" building named after its town loses the town's first two characters when a block is
// known; otherwise the block is read from after "아파트" and the building is cut there.
void cutBuildingAtApartment(AddressTokens& tokens);

// Keeps the candidates that hold the village as a whole field, or else its stem and 리 as one.
// Returns the number kept.
int keepVillageField(CandidateList& candidates, TextView village);

// The place's own record among the candidates: the last one whose named place is exactly the
// town of the prepared key with its dropped character put back (중구^충무로1 and 가; the key
// itself when that finds none) and nothing after it; with a village, exactly that village (or its
// stem and 리) with no range and no building. 0 when none is.
int ownRecordOf(const CandidateList& candidates, TextView key, char16_t last, TextView village);

// The last candidate when all candidates agree on province, district and town; none otherwise.
PassOutcome agreedResult(CandidateList& candidates);

// How a match chooses among the candidates by the block.
struct BlockChoice {
    bool numericOnly;            // lettered blocks compare as numbers too
    bool candidatesMustAgree;    // no match unless the candidates agree
    bool singleCandidateStands;  // one candidate that names no block is still the result
};

// The block step that ends a pass after the building matched: no match for an unlisted block,
// the candidate that names or spans the block, or else a retry without the building.
PassOutcome chooseBlock(const AddressTokens& tokens, CandidateList& candidates, BlockChoice choice);

// Collects the records in which key occurs followed by a digit or by last, up to limit.
void scanKeyFollowedByDigitOr(SearchContext& context, TextView key, char16_t last, int limit);

}  // namespace mailora
