#pragma once
// The cell-text rule of the column replace: every occurrence, in any part of the text, letter case
// not significant.

#include <optional>

#include "engine/text.h"

namespace mailora {

// The text with every occurrence of what replaced, compared in upper case; nullopt when what is
// empty or does not occur.
std::optional<Text> replaceIgnoringCase(TextView text, TextView what, TextView replacement);

}  // namespace mailora
