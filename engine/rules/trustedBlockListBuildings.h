#pragma once
// Buildings whose single whole-field hit the first match trusts even inside a block list.

#include "base/text.h"

namespace mailora {

// Whether building is a listed building.
bool trustsBlockListHit(TextView building);

}  // namespace mailora
