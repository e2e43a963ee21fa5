/*
 * Recognises a landmark by a fragment of the building name, backed by a condition on the address
 * and texts the building must lack.
 */
#include "engine/rules/landmarkFragmentRules.h"

namespace mailora {
namespace {

constexpr LandmarkFragmentRule rows[] = {
    // fragment, building lacks, address has, text
    {u"빌란트", {u"Ⅱ", u"2"}, u"구로3", u"코오롱디지털타워빌란트"},
};

bool holds(const LandmarkFragmentRule& rule, TextView building, TextView address) {
    if (!contains(building, rule.fragment) || !contains(address, rule.addressHas)) return false;
    // Unused places are empty and must be skipped, since empty text occurs in every building and
    // would reject the rule.
    for (TextView lacked : rule.buildingLacks)
        if (!lacked.empty() && contains(building, lacked)) return false;
    return true;
}

}  // namespace

const LandmarkFragmentRule* findLandmarkFragmentRule(TextView building, TextView address) {
    for (const LandmarkFragmentRule& row : rows)
        if (holds(row, building, address)) return &row;
    return nullptr;
}

}  // namespace mailora
