#pragma once
// Numbered towns whose keys begin the names of other towns (봉천1 begins 봉천10동): a choice that
// falls on the last candidate must be the town itself.

#include "base/text.h"

namespace mailora {

// Whether key ends in a listed town stem.
bool endsInNumberedTownStem(TextView key);

}  // namespace mailora
