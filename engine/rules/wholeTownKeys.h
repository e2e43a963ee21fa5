#pragma once
// Search keys that the first scan searches with their last character: without it they would
// also find the records of other towns.

#include "base/text.h"

namespace mailora {

// Whether key holds a listed fragment.
bool searchesWholeTown(TextView key);

}  // namespace mailora
