#include "engine/inputText.h"

namespace mailora {
namespace {

bool isBlankOrControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// Marks that other programs put into text and nobody sees: zero-width characters, the byte-order
// mark, the soft hyphen, and the direction marks, embeddings and isolates.
bool isInvisibleMark(char16_t c) {
    return c == 0x00AD || c == 0x061C || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

// Decomposed Hangul (a leading consonant, a vowel and maybe a final consonant, as files made on
// some systems carry syllables) composed into syllables, as every rule and the book write them.
Text composedHangul(TextView text) {
    constexpr char16_t leadFirst = 0x1100, vowelFirst = 0x1161, tailFirst = 0x11A7;
    constexpr int leads = 19, vowels = 21, tails = 28;
    Text out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const int lead = c - leadFirst;
        const int vowel = i + 1 < text.size() ? text[i + 1] - vowelFirst : -1;
        if (lead < 0 || lead >= leads || vowel < 0 || vowel >= vowels) {
            out += c;
            continue;
        }
        int tail = 0;
        if (i + 2 < text.size() && text[i + 2] > tailFirst && text[i + 2] < tailFirst + tails)
            tail = text[i + 2] - tailFirst;
        out += static_cast<char16_t>(0xAC00 + (lead * vowels + vowel) * tails + tail);
        i += tail > 0 ? 2 : 1;
    }
    // A syllable followed by a lone final consonant (a partly composed text) takes it.
    Text joined;
    joined.reserve(out.size());
    for (char16_t c : out) {
        const bool lone = c > tailFirst && c < tailFirst + tails;
        if (lone && !joined.empty() && joined.back() >= 0xAC00 && joined.back() <= 0xD7A3 &&
            (joined.back() - 0xAC00) % tails == 0) {
            joined.back() = static_cast<char16_t>(joined.back() + (c - tailFirst));
            continue;
        }
        joined += c;
    }
    return joined;
}

namespace {

bool isDash(char16_t c) {
    return c == 0x2010 || c == 0x2013 || c == 0x2014 || c == 0x2015 || c == 0x2212 || c == 0x30FC;
}

char16_t plainChar(char16_t c) {
    if (isBlankOrControl(c)) return u' ';
    if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<char16_t>(c - 0xFF01 + 0x21);
    return isDash(c) ? u'-' : c;
}

// The text between a leading "(" and a trailing ")" when they pair with each other.
TextView withoutEnclosingBrackets(TextView text) {
    size_t first = text.find_first_not_of(u' ');
    size_t last = text.find_last_not_of(u' ');
    if (first == TextView::npos || last <= first || text[first] != u'(' || text[last] != u')')
        return text;
    int depth = 0;
    for (size_t i = first; i < last; ++i) {
        if (text[i] == u'(') ++depth;
        if (text[i] == u')' && --depth == 0) return text;  // the first bracket closes earlier
    }
    return text.substr(first + 1, last - first - 1);
}

}  // namespace

Text plainInputText(TextView text) {
    Text out;
    out.reserve(text.size());
    for (char16_t c : composedHangul(text))
        if (!isInvisibleMark(c)) out += plainChar(c);
    // A comma separates the parts of an address, except between digits: 도화2,3동 is a name.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != u',') continue;
        bool inNumber = i > 0 && i + 1 < out.size() && isDigit(out[i - 1]) && isDigit(out[i + 1]);
        if (!inNumber) out[i] = u' ';
    }
    return Text(withoutEnclosingBrackets(out));
}

}  // namespace mailora
