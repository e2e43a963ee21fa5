#pragma once
// The cell-text rule of the column replace: every occurrence, in any part of the text, letter case
// not significant; a number cell stays a number while its text still is one.

#include <optional>

#include "base/text.h"

namespace mailora {

// The text with every occurrence of what replaced, compared in upper case; nullopt when what is
// empty or does not occur.
std::optional<Text> replaceIgnoringCase(TextView text, TextView what, TextView replacement);

// The number a number cell's replaced text still is (an optional "-", digits, at most one "."),
// or nullopt when it is no longer a number and becomes text.
std::optional<double> numberOf(TextView text);

}  // namespace mailora
