#pragma once
// The word after slot k. The last word slot has none: it reads as empty text and is never written,
// so rules that look one word ahead stay inside the record.

#include "engine/addressTokens.h"

namespace mailora {

inline TextView wordAfter(const AddressTokens& tokens, int k) {
    return k < AddressTokens::lastSlot ? TextView(tokens.word(k + 1)) : TextView();
}

inline void clearWordAfter(AddressTokens& tokens, int k) {
    if (k < AddressTokens::lastSlot) tokens.word(k + 1).clear();
}

}  // namespace mailora
