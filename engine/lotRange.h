#pragma once
// Lot-number (번지) ranges of book records and the choice of the candidate whose range covers an
// address's lot.

#include <optional>

#include "engine/addressTokens.h"
#include "engine/candidateList.h"

namespace mailora {

// An address's lot: 산 marks a mountain lot.
struct Lot {
    bool mountain = false;
    double main = 0;
    double sub = 0;
};

Lot lotOf(TextView mainNumber, TextView subNumber);

// One record's range in the notations A, A∼C, A-(B), A∼C-(D), A-(B)∼C-(D), A-(B)∼C and
// A-(B∼D); 0 stands for a part the range does not give.
struct LotRange {
    Text startMainText;
    double startMain = 0;
    double startSub = 0;
    double endMain = 0;
    int endSub = 0;         // rounded to a 16-bit integer
    bool hasSub = false;    // the range text has a "-"
    bool mountain = false;  // the start begins with 산
};

// The range text of a record: the field after the first "^^" (no village known) or the first
// "리^" (a village known), so never a building's block range; empty when the record has no such
// marker or that field is empty.
Text rangeTextOf(TextView record, bool villageKnown);

// Parses a range text; nullopt for an empty text. A sub-number whose ")" is missing reads to
// the end of the text.
std::optional<LotRange> parseLotRange(TextView rangeText);

// The mountain check and the containment test of a lot against a range.
bool rangeCovers(const LotRange& range, const Lot& lot);

// The 1-based slot of the first candidate whose range covers the lot of the tokens, or
// count() + 1 when none does (1 for an empty list).
int findLotCandidate(const AddressTokens& tokens, const CandidateList& candidates);
// The same for a given lot; villageKnown reads the ranges that follow a village.
int findLotCandidate(const Lot& lot, bool villageKnown, const CandidateList& candidates);

}  // namespace mailora
