/*
 * Searches, cuts, replaces, matches and reads numbers in UTF-16 text. Positions come in 1-based
 * and are turned into 0-based offsets inside each function, with bounds tested first because
 * substr throws when its offset lies past the end. No state is kept, and texts are returned as new
 * copies, so the views passed in need to live only for the call.
 */
#include "base/text.h"

#include <cmath>
#include <cstdio>

namespace mailora {

int instr(int start, TextView text, TextView find) {
    if (start < 1) start = 1;
    // Start may lie just past the end: in "abc" an empty find from 4 gives 4, while from 5 it
    // gives 0.
    if (static_cast<size_t>(start - 1) > text.size()) return 0;
    size_t pos = text.find(find, start - 1);
    return pos == TextView::npos ? 0 : static_cast<int>(pos) + 1;
}

Text left(TextView text, int n) {
    if (n <= 0) return {};
    return Text(text.substr(0, static_cast<size_t>(n)));
}

Text mid(TextView text, int start) {
    if (start < 1) start = 1;
    if (static_cast<size_t>(start - 1) >= text.size()) return {};
    return Text(text.substr(start - 1));
}

Text mid(TextView text, int start, int n) {
    if (start < 1) start = 1;
    if (n <= 0 || static_cast<size_t>(start - 1) >= text.size()) return {};
    return Text(text.substr(start - 1, static_cast<size_t>(n)));
}

Text right(TextView text, int n) {
    if (n <= 0) return {};
    // Without this test the subtraction below would wrap round for an n larger than the text.
    if (static_cast<size_t>(n) >= text.size()) return Text(text);
    return Text(text.substr(text.size() - n));
}

Text replaceFirst(int start, TextView text, TextView find, TextView replacement) {
    int p = instr(start, text, find);
    // instr finds an empty find at start, so it needs its own test or the replacement would be
    // inserted there.
    if (p == 0 || find.empty()) return Text(text);
    Text out;
    out.reserve(text.size() - find.size() + replacement.size());
    out.append(text.substr(0, p - 1));
    out.append(replacement);
    out.append(text.substr(p - 1 + find.size()));
    return out;
}

Text replaceAll(TextView text, TextView find, TextView replacement) {
    // An empty find would match at the same place for ever, as from would not advance.
    if (find.empty()) return Text(text);
    size_t pos = text.find(find);
    if (pos == TextView::npos) return Text(text);
    Text out;
    out.reserve(text.size() + replacement.size());
    size_t from = 0;
    while (pos != TextView::npos) {
        out.append(text.substr(from, pos - from));
        out.append(replacement);
        // The search goes on in the source text behind the match, so matches never overlap: aa
        // replaced by b turns "aaa" into "ba".
        from = pos + find.size();
        pos = text.find(find, from);
    }
    out.append(text.substr(from));
    return out;
}

int countOccurrences(TextView text, TextView find) {
    if (find.empty()) return 0;
    int count = 0;
    // Stepping by one unit instead of the length of find is what counts overlapping matches.
    for (size_t pos = text.find(find); pos != TextView::npos; pos = text.find(find, pos + 1))
        ++count;
    return count;
}

double numericValue(TextView text) {
    size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    double value = 0;
    for (; i < text.size(); ++i) {
        char16_t c = text[i];
        // Blanks between digits join them: "12 3-4" reads as 123.
        if (c == u' ') continue;
        if (!isDigit(c)) break;
        value = value * 10 + (c - u'0');
    }
    return value;
}

Text numberText(double value) {
    char buf[64];
    // Whole numbers below 1e18 are written digit by digit; from there on the other form may use an
    // exponent, as in "1e+18".
    if (value == std::floor(value) && std::fabs(value) < 1e18)
        std::snprintf(buf, sizeof buf, "%.0f", value);
    else
        std::snprintf(buf, sizeof buf, "%.15g", value);
    Text out;
    for (const char* p = buf; *p; ++p) out.push_back(static_cast<char16_t>(*p));
    return out;
}

Text numericText(TextView text) {
    return numberText(numericValue(text));
}

// A sign, an inner blank or a second point makes the text not numeric; ".5" and "5." pass, but "."
// alone fails for want of a digit.
bool isNumeric(TextView text) {
    Text t = trimSpaces(text);
    if (t.empty()) return false;
    bool digit = false, point = false;
    for (char16_t c : t) {
        if (isDigit(c)) {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

double leadingNumber(TextView text) {
    size_t i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    // A scale of 0 means no point has been read yet; afterwards it is the weight of the last
    // digit. "12.34" grows from 12 to 12.3 at 0.1 and to 12.34 at 0.01, and "1.2.3" stops at 1.2.
    double value = 0, scale = 0;
    for (; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u' ') continue;
        if (c == u'.') {
            if (scale != 0) break;
            scale = 1;
            continue;
        }
        if (!isDigit(c)) break;
        if (scale == 0) {
            value = value * 10 + (c - u'0');
        } else {
            scale /= 10;
            value += (c - u'0') * scale;
        }
    }
    return value;
}

bool matchesPattern(TextView text, TextView pattern) {
    // Iterative wildcard match with backtracking to the last "*".
    size_t t = 0, p = 0, starP = TextView::npos, starT = 0;
    while (t < text.size()) {
        // The star is tested before literals, so a "*" in the pattern is always a wildcard, even
        // where the text holds one.
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'#' ? isDigit(text[t]) : pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP != TextView::npos) {
            // The last star takes in one more character and the rest of the pattern is tried
            // again. With "*ab" on "abab" the first "ab" leaves text over, so the star widens to
            // two characters and the second "ab" matches.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') ++p;
    // Stars left over match an empty run, so empty text fits "*" but not "#".
    return p == pattern.size();
}

Text upperCase(TextView text) {
    Text out(text);
    for (char16_t& c : out) {
        // In these ranges the capital lies 0x20 below. 0xF7 is the division sign, not a letter,
        // and 0xDF and 0xFF stay out because their capitals do not lie there.
        if ((c >= u'a' && c <= u'z') || (c >= 0xFF41 && c <= 0xFF5A) ||
            (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            c = static_cast<char16_t>(c - 0x20);
    }
    return out;
}

Text trimSpaces(TextView text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return Text(text.substr(b, e - b));
}

}  // namespace mailora
