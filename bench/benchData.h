#pragma once
// The real book the benchmarks run on, loaded once, and the keys they search for.

#include <string>
#include <vector>

#include "engine/bookSearch.h"

namespace mailora::bench {

// Set from --data before the benchmarks run.
std::string& dataDirectory();

const LoadedBook& realBook();
const BookIndex& realIndex();

// District^town stems of the book's records, as the first scan searches them.
const std::vector<Text>& townKeys();

}  // namespace mailora::bench
