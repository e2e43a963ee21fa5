#pragma once
// Rewrites the district words of one address from former names to the ones the postcode book
// uses, and marks the row when a place was renamed. Word k is a slot of the address words after
// the first (AddressTokens::firstWordSlot + 1 to lastSlot), since the rules read the word before
// it; the last slot has no word after it, and rules that look there see empty text.

#include "engine/addressTokens.h"

namespace mailora {

// A city, county or district word: its current name, or the word unchanged. Sets changedFlag when
// it renames and clears it when it does not; may set changeNotice.
Text renameCity(AddressTokens& tokens, TextView token);

// A township (읍, 면) word k: its new name, or empty text when the township keeps its name. May
// rewrite the city word before it, the village word after it and searchKey; may mark.
Text renameTownship(AddressTokens& tokens, TextView token, int k);

// A dong word k after a city or district word: settles the district of the restructured cities
// (rewriting word k−1), then renames the dong. Returns the text to use for the dong; may mark.
Text restructureDistrict(AddressTokens& tokens, TextView token, int k);

}  // namespace mailora
