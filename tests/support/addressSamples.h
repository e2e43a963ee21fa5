#pragma once
// Address lines made from the records of a postcode book, in the forms people write: towns,
// villages with lot numbers, buildings, apartments with blocks, post-office boxes, long and
// glued province and city names, misspellings. For the engine tests and the benchmarks.

#include <vector>

#include "engine/postcodeBook.h"

namespace mailora::testing {

// The "^"-separated fields of a book record, the text after the last "^" included.
std::vector<Text> recordFields(TextView record);

// At least count lines (fewer only for a tiny book), deterministic for a given book.
std::vector<Text> addressSamples(const PostcodeBook& book, size_t count);

// text with every Hangul syllable decomposed into its jamo (NFD), as files made on some systems
// carry it.
Text decomposedHangul(TextView text);

}  // namespace mailora::testing
