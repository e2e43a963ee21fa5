#pragma once
// The records of an address exchange: the request records of a batch and the reply records the
// service answers with, one per answered request, each giving a row and a postcode or "N".

#include <optional>
#include <vector>

#include "base/text.h"

namespace mailora {

// One request record of a batch (without its "^") and the row its first field names; row is 0
// when that field is not a whole number.
struct BatchRecord {
    Text text;
    int row = 0;
};

// The records of a batch text, in order: the text before each "^". Text after the last "^" is
// no record.
std::vector<BatchRecord> batchRecords(TextView batch);

// A reply record as the exchange accepts it: field 1 a whole number, field 2 the postcode or "N".
struct ReplyRecord {
    int row = 0;
    Text postcode;
};

// Reads one reply record (without its "^"). nullopt for a record without "|", whose first field
// is not a whole number of at most seven digits, or whose second is not a postcode (NNN-NNN,
// NNNNNN or NNNNN) or "N"; blanks and line breaks around either field are allowed, as a page's
// markup may put them between records. Fields past the second are not read, however many there
// are.
std::optional<ReplyRecord> readReplyRecord(TextView record);

// NNN-NNN, NNNNNN, NNNNN or N: what a reply record's postcode field may hold.
bool isReplyPostcode(TextView field);

// A row number written as decimal digits, blanks and line breaks around allowed; 0 for anything
// else.
int wholeRowNumber(TextView field);

}  // namespace mailora
