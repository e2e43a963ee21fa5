/*
 * Trims the room number, then tries four rule tables in turn: by search key, by name, by prefix
 * and by fragment. The first table that yields a row decides the result, and without a row the
 * trimmed building is returned. The trim changes the tokens in place, while the chosen name is
 * only returned.
 */
#include "engine/rules/applyLandmarkRules.h"

#include "engine/bookFields.h"

#include "engine/rules/landmarkFragmentRules.h"
#include "engine/rules/landmarkKeyRules.h"
#include "engine/rules/landmarkNameRules.h"
#include "engine/rules/landmarkPrefixRules.h"

namespace mailora {
namespace {

// A digit and "호" at the end: cut after the last character above "9" before them. A building
// that is only a room number (101호, 12-3호) keeps its text.
void trimRoomNumber(Text& building) {
    const int length = static_cast<int>(building.size());
    if (length < 2 || lastChar(building) != u'호' || !isDigit(charAt(building, length - 1))) return;
    // Positions count from 1: in 롯데빌딩1205호 the scan steps back over 8 to 5 and stops at 딩, keeping
    // 4 characters. A hyphen or blank sorts below "9", so it is cut with the digits.
    for (int i = length - 1; i >= 1; --i) {
        if (!atMostNine(charAt(building, i))) {
            building = left(building, i);
            return;
        }
    }
}

Text resultOf(LandmarkResult result, TextView building, TextView name, TextView text) {
    switch (result) {
        case LandmarkResult::replaceName:
            return replaceFirst(1, building, name, text);
        case LandmarkResult::endsField:
            return fieldEndNeedle(text);
        case LandmarkResult::startsField:
            return fieldStartNeedle(text);
        case LandmarkResult::fixed:
            break;
    }
    return Text(text);
}

// An empty buildingLacks entry or addressLacks sets no condition, whereas addressHas is tested
// without such a check.
bool conditionHolds(const LandmarkPrefixRule& rule, TextView building, TextView address) {
    for (TextView lacked : rule.buildingLacks)
        if (!lacked.empty() && contains(building, lacked)) return false;
    if (!contains(address, rule.addressHas)) return false;
    return rule.addressLacks.empty() || !contains(address, rule.addressLacks);
}

}  // namespace

Text applyLandmarkRules(AddressTokens& tokens) {
    Text& building = tokens.building();
    trimRoomNumber(building);
    const TextView key = tokens.searchKey().joined();
    const TextView address = tokens.fullAddress;

    if (const LandmarkKeyRule* rule = findLandmarkKeyRule(tokens.searchKey()))
        return landmarkKeyResult(*rule, building);

    if (const LandmarkNameRule* rule = findLandmarkNameRule(building, key))
        return resultOf(rule->result, building, rule->name, rule->text);

    // A prefix row settles the matter even when its conditions fail: the building is then returned
    // as it is, and the fragment rules are not tried.
    if (const LandmarkPrefixRule* rule = findLandmarkPrefixRule(building))
        return conditionHolds(*rule, building, address)
                   ? resultOf(rule->result, building, rule->prefix, rule->text)
                   : building;

    if (const LandmarkFragmentRule* rule = findLandmarkFragmentRule(building, address))
        return fieldEndNeedle(rule->text);
    return building;
}

}  // namespace mailora
