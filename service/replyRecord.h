#pragma once
// The reply records of an address exchange, as the service answers a batch: one per answered
// request, each giving a row and a postcode or "N".

#include <optional>
#include <vector>

#include "base/text.h"

namespace mailora {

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

// The reply to a batch, read: the records that answer a row, in the order they came.
struct ServiceReply {
    std::vector<ReplyRecord> records;
    int recordCount = 0;  // records the reply held, unreadable ones included
    Text text;            // the reply's text when it held no record
};

// Reads a reply's body: each record is the text before a "^" (text after the last is none), and
// the records readReplyRecord refuses are counted but not kept.
ServiceReply readReply(TextView body);

// NNN-NNN, NNNNNN, NNNNN or N: what a reply record's postcode field may hold.
bool isReplyPostcode(TextView field);

// A row number written as decimal digits, blanks and line breaks around allowed; 0 for anything
// else.
int wholeRowNumber(TextView field);

}  // namespace mailora
