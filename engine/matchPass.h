#pragma once
// The skeleton of a pass that the first and the second match share: the first scan, the widened
// scan when it finds nothing, the province filter, then the match's own narrowing; and the passes
// repeated without the building while a pass asks for a retry. A MatchPlan holds what sets the
// two matches apart.

#include "engine/addressTokens.h"
#include "engine/passOutcome.h"
#include "engine/searchContext.h"

namespace mailora {

struct MatchPlan {
    // Brings the key into the form the scans search for and may set last, the character after
    // the key that the first scan accepts. False: no match.
    bool (*prepareKey)(AddressTokens& tokens, SearchKey& key, char16_t& last);
    // Whether the first scan keeps a record whose character after the key is next.
    bool (*acceptsNext)(char16_t next, char16_t last);
    // A key that a record holds first inside a city name (…시) counts at its next occurrence.
    bool passesCityName;
    // The key of the widened scan after a first scan that found nothing. False: no match.
    bool (*widenKey)(const AddressTokens& tokens, SearchKey& key);
    int widenedScanLimit;
    // The pass prepares and widens searchKey itself rather than a copy.
    bool narrowsSearchKey;
    // No match when no candidate holds the province.
    bool provinceRequired;
    // The match's own narrowing of the candidates, after the province filter.
    PassOutcome (*narrow)(AddressTokens& tokens, CandidateList& candidates, const SearchKey& key,
                          char16_t last);
};

// One pass over the book with the candidates of context; last is the first scan's character
// when prepareKey does not set it.
PassOutcome matchOnce(AddressTokens& tokens, SearchContext& context, const MatchPlan& plan,
                      char16_t last);

// Passes until one ends other than with a retry; before each retry the building is cleared and
// searchKey restored.
PassOutcome matchWithRetries(AddressTokens& tokens, SearchContext& context, const MatchPlan& plan,
                             char16_t last);

}  // namespace mailora
