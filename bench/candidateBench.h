#pragma once
// The candidate search over the real book and the lines its benchmarks ask, for the summary.

#include <vector>

#include "engine/candidateSearch.h"

namespace mailora::bench {

const CandidateSearch& candidateSearch();
// Lines of every form a user types, made from every 13th record of the book.
const std::vector<Text>& candidateLines();
// The widest lines: a province, a district or a common word alone.
const std::vector<Text>& wideCandidateLines();
// The time of the slowest single query among both sets (the best of three runs each), and its line.
double slowestQuerySeconds(Text* slowestLine);

}  // namespace mailora::bench
