#pragma once
// Small tests and rewrites of single address words that the parsers and the rules share.

#include <cstddef>
#include <initializer_list>

#include "base/text.h"

namespace mailora {

inline bool oneOf(TextView text, std::initializer_list<const char16_t*> names) {
    for (const char16_t* n : names)
        if (text == n) return true;
    return false;
}

// The same over a table: an array of names or of text views.
template <typename Names>
bool oneOf(TextView text, const Names& names) {
    for (const auto& n : names)
        if (text == TextView(n)) return true;
    return false;
}

template <typename Parts>
bool containsAny(TextView text, const Parts& parts) {
    for (const auto& p : parts)
        if (contains(text, p)) return true;
    return false;
}

template <typename Prefixes>
bool startsWithAnyOf(TextView text, const Prefixes& prefixes) {
    for (const auto& p : prefixes)
        if (startsWith(text, p)) return true;
    return false;
}

template <typename Suffixes>
bool endsWithAnyOf(TextView text, const Suffixes& suffixes) {
    for (const auto& s : suffixes)
        if (endsWith(text, s)) return true;
    return false;
}

inline bool endsWithAny(TextView w, std::initializer_list<char16_t> last) {
    if (w.empty()) return false;
    for (char16_t c : last)
        if (w.back() == c) return true;
    return false;
}

// A digit followed by one of the given characters at the end (1가, 3동).
inline bool endsWithDigitThen(TextView w, std::initializer_list<char16_t> last) {
    return w.size() >= 2 && isDigit(w[w.size() - 2]) && endsWithAny(w, last);
}

inline bool startsAtMostNine(TextView w) {
    return !w.empty() && atMostNine(w.front());
}

inline bool allDigits(TextView w) {
    if (w.empty()) return false;
    for (char16_t c : w)
        if (!isDigit(c)) return false;
    return true;
}

inline bool isHangul(char16_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3131 && c <= 0x318E);
}

// The dong that a village (리) became: 신현리 gives 신현동.
inline Text dongOfVillage(TextView village) {
    return Text(village.substr(0, village.empty() ? 0 : village.size() - 1)) + u"동";
}

// A word that can give a lot's sub-number: it starts with a character at most "9" and ends with
// one or with 호.
inline bool isSubNumberWord(TextView w) {
    return startsAtMostNine(w) && (atMostNine(w.back()) || w.back() == u'호');
}

}  // namespace mailora
