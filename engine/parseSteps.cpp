/*
 * Reads single address words into the village, lot number and building fields of the tokens. Steps
 * that take a word by reference shorten or extend it in place, and their return value tells the
 * caller whether the word changed or the next one was used up. The word tests set nothing; they
 * keep lists of parcels or rooms from being read as lots.
 */
#include "engine/parseSteps.h"

#include "engine/wordTests.h"

namespace mailora {

bool splitGluedVillage(Text& word, AddressTokens& t) {
    if (!matchesPattern(word, u"*리#*")) return false;
    // The loop has no end test because the pattern has already shown that a 리 stands before a
    // digit.
    size_t at = 0;
    while (!(word[at] == u'리' && at + 1 < word.size() && isDigit(word[at + 1]))) ++at;
    t.villageOrRoad() = word.substr(0, at + 1);
    word = word.substr(at + 1);
    return true;
}

bool joinLoneMountain(Text& word, TextView next) {
    if (word != u"산" || !startsAtMostNine(next)) return false;
    word += next;
    return true;
}

bool isMountainLot(TextView word) {
    return startsWith(word, u"산") && word.size() > 1 && atMostNine(word[1]);
}

bool readMarkedLot(TextView word, AddressTokens& t) {
    // The dash is looked for before 번지, so 317-12번지 splits into 317 and the number read from 12번지.
    // The main number is kept as text, which preserves a leading 산.
    int mark = instr(word, u"-");
    int markLength = 1;
    if (mark == 0) {
        mark = instr(word, u"번지");
        markLength = 2;
    }
    if (mark == 0) return false;
    t.mainNumber() = left(word, mark - 1);
    t.subNumber() = numericText(mid(word, mark + markLength));
    return true;
}

namespace {

bool isNumberListChar(char16_t c) {
    return isDigit(c) || c == u',' || c == u'-' || c == u'.' || c == u'~' || c == u'∼';
}

}  // namespace

// The earliest cut wins: in 512,513외 the comma at index 3 comes before 외 at index 7, leaving 512.
// A comma counts only between two digits, and a final dot is dropped only when nothing else was
// cut.
bool cutToFirstParcel(Text& word) {
    if (word.empty() || !(isDigit(word[0]) || isMountainLot(word))) return false;
    size_t end = word.size();
    const size_t other = word.find(u"외");
    if (other != Text::npos && other > 0 && isDigit(word[other - 1])) end = other;
    const size_t comma = word.find(u',');
    if (comma != Text::npos && comma < end && comma > 0 && isDigit(word[comma - 1]) &&
        comma + 1 < word.size() && isDigit(word[comma + 1]))
        end = comma;
    if (end == word.size() && word.back() == u'.' && word.size() > 1 &&
        isDigit(word[word.size() - 2]))
        end = word.size() - 1;
    if (end == word.size()) return false;
    word.resize(end);
    return true;
}

bool isParcelNote(TextView w) {
    if (w == u"외") return true;
    const bool other = startsWith(w, u"외");
    if (other) w.remove_prefix(1);
    size_t n = 0;
    bool comma = false;
    while (n < w.size() && isNumberListChar(w[n])) comma |= w[n++] == u',';
    if (n == 0) return false;
    const TextView unit = w.substr(n);
    if (unit == u"필지") return true;
    // A plain 12호 has neither a comma nor 외, so it is no note and can still serve as a sub-number;
    // 201,202호 and 외3 are notes.
    return (comma || other) && oneOf(unit, {u"호", u"층", u"호실", u"번지", u""});
}

bool isLandBlockWord(TextView w) {
    size_t n = 0;
    while (n < w.size() && isDigit(w[n])) ++n;
    if (n == 0) return false;
    return oneOf(w.substr(n), {u"블럭", u"블록", u"BL", u"롯트", u"로트", u"LOT", u"L"});
}

bool takeSubNumber(TextView next, AddressTokens& t) {
    if (!isSubNumberWord(next) || isParcelNote(next)) return false;
    t.subNumber() = numericText(next);
    return true;
}

void finishBuilding(AddressTokens& t) {
    Text& building = t.building();
    // The Hangul test turns 현대A into 현대아파트 but leaves a name in Latin letters alone.
    if (building.size() >= 2 && building.back() == u'A' && isHangul(building[building.size() - 2]))
        building = building.substr(0, building.size() - 1) + u"아파트";
    if (t.townOrBlock().empty() && contains(building, u"-")) {
        // The dash itself is at most "9", so q stops there at the latest and stays inside the
        // text. 현대3-101 is cut at the 3, leaving 현대; 현대-101 stops at the dash and stays whole.
        size_t q = 0;
        while (q < building.size() && !atMostNine(building[q])) ++q;
        if (building[q] != u'-') {
            t.townOrBlock() = numericText(TextView(building).substr(q));
            building = building.substr(0, q);
        }
    }
}

}  // namespace mailora
