#pragma once
// Text primitives of the address rules. Engine text is UTF-16; positions are 1-based as the rules
// state them, and every search is exact, code unit by code unit.

#include <string>
#include <string_view>

namespace mailora {

using Text = std::u16string;
using TextView = std::u16string_view;

// Position (1-based) of the first occurrence of find at or after start; 0 when absent. An empty
// find is found at start when start lies within the text or just past its end.
int instr(int start, TextView text, TextView find);
inline int instr(TextView text, TextView find) {
    return instr(1, text, find);
}
inline bool contains(TextView text, TextView find) {
    return text.find(find) != TextView::npos;
}
inline bool startsWith(TextView text, TextView prefix) {
    return text.starts_with(prefix);
}
inline bool endsWith(TextView text, TextView suffix) {
    return text.ends_with(suffix);
}

// First n characters, characters from 1-based start (to the end, or n of them), last n
// characters. Out-of-range arguments give what fits (a negative n gives empty text), never a
// failure.
Text left(TextView text, int n);
Text mid(TextView text, int start);
Text mid(TextView text, int start, int n);
Text right(TextView text, int n);
// 1-based character access; 0 when outside the text.
inline char16_t charAt(TextView text, int pos) {
    return pos >= 1 && pos <= static_cast<int>(text.size()) ? text[pos - 1] : u'\0';
}
inline char16_t lastChar(TextView text) {
    return text.empty() ? u'\0' : text.back();
}

// The first occurrence of find at or after start replaced; the text unchanged when there is none.
Text replaceFirst(int start, TextView text, TextView find, TextView replacement);
// Every occurrence replaced; searching resumes after the inserted text, so it never loops.
Text replaceAll(TextView text, TextView find, TextView replacement);
// Occurrences of find, overlapping ones included (aaa holds aa twice).
int countOccurrences(TextView text, TextView find);

// A character whose code is not above that of "9": controls, blank, ASCII punctuation, digits.
inline bool atMostNine(char16_t c) {
    return c <= u'9';
}
inline bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The decimal number at the start of the text, blanks inside it passed over, reading ending at
// the first other character; 0 when the text does not start with a digit.
double numericValue(TextView text);
// numericValue written as text without leading zeros (012 gives 12, "1 2" gives 12).
Text numericText(TextView text);
// True when the whole text is a number (optional blanks around, digits, one optional decimal
// point); the test the rules use for "numeric".
bool isNumeric(TextView text);

// Leading-number reader of the lot ranges: blanks skipped, digits and decimal points read up to
// the first other character; 0 when the text does not start with a number.
double leadingNumber(TextView text);

// Whole-text pattern match: "#" is one digit, "*" any run of characters, others literal.
bool matchesPattern(TextView text, TextView pattern);

// Upper case for Latin letters (ASCII, Latin-1, full width); other characters unchanged.
Text upperCase(TextView text);
// Leading and trailing blanks (U+0020) removed.
Text trimSpaces(TextView text);

// A number written as decimal text without a fractional part when it has none.
Text numberText(double value);

}  // namespace mailora
