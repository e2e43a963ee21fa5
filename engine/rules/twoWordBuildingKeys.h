#pragma once
// Search keys whose book records write their buildings in two words that must stay apart: the
// candidates keep their blank.

#include "base/text.h"

namespace mailora {

// Whether key is a listed key.
bool keepsBuildingBlank(TextView key);

}  // namespace mailora
