#pragma once
// What one search run matches against: the district index, the search over the book, and the
// candidate list that every match of the run reuses.

#include "engine/bookSearch.h"
#include "engine/candidateList.h"
#include "engine/postcodeBook.h"

namespace mailora {

struct SearchContext {
    SearchContext(const LoadedBook& loaded, const BookSearch& search)
        : index(loaded.index), search(search) {}

    const DistrictIndex& index;
    const BookSearch& search;
    CandidateList candidates;
};

// The outcome of a match: the chosen candidate slot (0 = none) and its text as the filters left
// it, which still starts with the record's postcode.
struct MatchResult {
    int index = 0;
    Text record;
    bool approximate = false;  // the second match's last resort chose it
    bool tolerant = false;     // the place's own record stood in for a building the book lacks

    bool found() const { return index > 0; }
    Text postcode() const { return postcodeOf(record); }
};

}  // namespace mailora
