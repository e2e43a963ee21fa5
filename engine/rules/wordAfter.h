#pragma once
// The word after slot k. The last word slot has none: it reads as empty text and is never written,
// so rules that look one word ahead stay inside the record. And the dong a village word became.

#include "engine/addressTokens.h"

namespace mailora {

inline TextView wordAfter(const AddressTokens& tokens, int k) {
    return k < AddressTokens::lastSlot ? TextView(tokens.word(k + 1)) : TextView();
}

// The dong that a village (리) became: 신현리 gives 신현동.
inline Text dongOfVillage(TextView village) {
    return Text(village.substr(0, village.empty() ? 0 : village.size() - 1)) + u"동";
}

inline void clearWordAfter(AddressTokens& tokens, int k) {
    if (k < AddressTokens::lastSlot) tokens.word(k + 1).clear();
}

}  // namespace mailora
