#pragma once
// Buildings whose block, read from a later word, is kept as written instead of as its number.

#include "base/text.h"

namespace mailora {

// Whether building begins with a listed name.
bool keepsBlockAsWritten(TextView building);

}  // namespace mailora
