#include "engine/inputText.h"

namespace mailora {
namespace {

bool isBlankOrControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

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
    Text out(text);
    for (char16_t& c : out) c = plainChar(c);
    // A comma separates the parts of an address, except between digits: 도화2,3동 is a name.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != u',') continue;
        bool inNumber = i > 0 && i + 1 < out.size() && isDigit(out[i - 1]) && isDigit(out[i + 1]);
        if (!inNumber) out[i] = u' ';
    }
    return Text(withoutEnclosingBrackets(out));
}

}  // namespace mailora
