/*
 * Selects a rule by the whole search key first and looks at the building only afterwards.
 */
#include "engine/rules/landmarkKeyRules.h"

namespace mailora {
namespace {

constexpr LandmarkKeyRule rows[] = {
    // district, town, names in the building, text
    {u"중구", u"소공", {u"롯데빌딩", u"롯데백화점"}, u"롯데"},
};

}  // namespace

const LandmarkKeyRule* findLandmarkKeyRule(const SearchKey& searchKey) {
    for (const LandmarkKeyRule& row : rows)
        if (searchKey == SearchKey(row.district, row.town)) return &row;
    return nullptr;
}

// One name found replaces the whole building, not just that name: 롯데빌딩 5층 becomes 롯데. Empty places
// are skipped, as they would match every building.
Text landmarkKeyResult(const LandmarkKeyRule& rule, TextView building) {
    for (TextView name : rule.names)
        if (!name.empty() && contains(building, name)) return Text(rule.text);
    return Text(building);
}

}  // namespace mailora
