#pragma once
// What a row's address text is turned into before any rule reads it: the characters people and
// other programs put into spreadsheet cells that no rule expects, brought to the plain forms the
// rules and the book use.

#include "base/text.h"

namespace mailora {

// Decomposed Hangul is composed into syllables and invisible marks (zero-width characters, the
// byte-order mark, direction marks) are dropped; control characters and Unicode blanks become
// spaces; full-width digits, letters and punctuation
// become their ASCII forms; the dashes ‐ – — ― − ー become "-"; a comma between the parts becomes a
// space (one between digits, as in 도화2,3동, stays). An address enclosed whole in one pair of
// brackets loses them.
Text plainInputText(TextView text);

// Decomposed Hangul composed into syllables, and nothing else changed: what plainInputText does
// first, for text that is compared with the program's own words (a list's headings).
Text composedHangul(TextView text);

}  // namespace mailora
