#pragma once
// The townships of 용인 that remain townships; the villages of the others became dongs of its
// districts.

#include "base/text.h"

namespace mailora {

// Whether word names 용인 (용인시, 용인군).
bool isYonginWord(TextView word);

// The township's present name (포곡면 is now 포곡읍); empty when it no longer is a township.
Text remainingYonginTownship(TextView township);

}  // namespace mailora
