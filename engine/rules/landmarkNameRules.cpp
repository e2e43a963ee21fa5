/*
 * Picks the first row whose name test and search key condition both hold, and leaves it to the
 * row's result to say how the text is used.
 */
#include "engine/rules/landmarkNameRules.h"

namespace mailora {
namespace {

using enum LandmarkNameRule::Test;
using enum LandmarkResult;

// Only one row is chosen, so order matters where a building holds two names: 농협협동조합 경북도청지점 takes
// the first row, not the fixed 경상북도도청. The isName rows compare the whole building, so 서울대학교병원 does
// not match 서울대학교.
constexpr LandmarkNameRule rows[] = {
    // test of building, name, search key contains, result, text
    {containsName, u"농협협동", {}, replaceName, u"농업협동"},
    {containsName, u"아산재단강릉병원", {}, fixed, u"강릉아산병원"},
    {containsName, u"경북도청", {}, fixed, u"경상북도도청"},
    {isName, u"서울대학교", u"대학동", endsField, u"서울대학교"},
    {isName, u"제주대학교", {}, endsField, u"제주대학교"},
    {isName, u"IT타워", u"상대원", startsField, u"IT타워"},
    {containsName, u"지검", {}, replaceName, u"지방검찰청"},
    {containsName, u"훼밀리", {}, replaceName, u"훼미리"},
};

bool holds(const LandmarkNameRule& rule, TextView building, TextView searchKey) {
    const bool named = rule.test == isName ? building == rule.name : contains(building, rule.name);
    // An empty keyContains occurs in every key and so sets no condition.
    return named && contains(searchKey, rule.keyContains);
}

}  // namespace

std::span<const LandmarkNameRule> landmarkNameRules() {
    return rows;
}

const LandmarkNameRule* findLandmarkNameRule(TextView building, TextView searchKey) {
    for (const LandmarkNameRule& row : rows)
        if (holds(row, building, searchKey)) return &row;
    return nullptr;
}

}  // namespace mailora
