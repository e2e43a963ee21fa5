#include "engine/parseSteps.h"

#include "engine/wordTests.h"

namespace mailora {

bool splitGluedVillage(Text& word, AddressTokens& t) {
    if (!matchesPattern(word, u"*리#*")) return false;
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

bool takeSubNumber(TextView next, AddressTokens& t) {
    if (!isSubNumberWord(next)) return false;
    t.subNumber() = numericText(next);
    return true;
}

void finishBuilding(AddressTokens& t) {
    Text& building = t.building();
    if (building.size() >= 2 && building.back() == u'A' && isHangul(building[building.size() - 2]))
        building = building.substr(0, building.size() - 1) + u"아파트";
    if (t.townOrBlock().empty() && contains(building, u"-")) {
        size_t q = 0;
        while (q < building.size() && !atMostNine(building[q])) ++q;
        if (building[q] != u'-') {
            t.townOrBlock() = numericText(TextView(building).substr(q));
            building = building.substr(0, q);
        }
    }
}

}  // namespace mailora
