#pragma once
// The address column of a generated recipient list: the book's address samples of every route,
// with a Seoul road-name address from the road table in every fourth row. For the benchmarks of
// the batch run and the desktop program.

#include <filesystem>
#include <vector>

#include "engine/postcodeBook.h"

namespace mailora::testing {

// "서울 district road number" lines from the road table (a header line first), spread evenly
// over it; at most count.
std::vector<Text> roadAddresses(const std::filesystem::path& table, size_t count);

// rows addresses, fewer only when the book and the table hold too few.
std::vector<Text> listAddresses(const PostcodeBook& book, const std::filesystem::path& roads,
                                size_t rows);

}  // namespace mailora::testing
