#pragma once
// What one search run matches against: the loaded book, the search over it, and the candidate
// list that every match of the run reuses.

#include "engine/bookSearch.h"
#include "engine/candidateList.h"
#include "engine/postcodeBook.h"

namespace mailora {

struct SearchContext {
    SearchContext(const LoadedBook& loaded, const BookSearch& search)
        : book(loaded.book), index(loaded.index), search(search) {}

    const PostcodeBook& book;
    const DistrictIndex& index;
    const BookSearch& search;
    CandidateList candidates;
};

// The outcome of a match: the chosen candidate slot (0 = none) and its record.
struct MatchResult {
    int index = 0;
    Text record;
    bool approximate = false;  // the second match's last resort chose it

    bool found() const { return index > 0; }
    Text postcode() const { return postcodeOf(record); }
};

}  // namespace mailora
