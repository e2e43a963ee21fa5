#pragma once
// Towns whose names end in 로 like a road's: the tokeniser does not read them as roads.

#include "base/text.h"

namespace mailora {

// Whether word is a listed town.
bool isRoadLikeTown(TextView word);

}  // namespace mailora
