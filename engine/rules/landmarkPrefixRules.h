#pragma once
// Landmarks recognised by how the building name begins. Names of campuses, courts and islands that
// also start longer names are pinned to a book field boundary with "^" unless the building or the
// address shows it is the longer name.

#include <array>
#include <span>

#include "base/text.h"
#include "engine/rules/landmarkResult.h"

namespace mailora {

struct LandmarkPrefixRule {
    TextView prefix;
    std::array<TextView, 2> buildingLacks;  // none of these may occur in building; empty unused
    TextView addressHas;                    // must occur in the address; empty for none
    TextView addressLacks;                  // must not occur in the address; empty for none
    LandmarkResult result;
    TextView text;
};

std::span<const LandmarkPrefixRule> landmarkPrefixRules();

// The first rule whose prefix begins building, whether or not its condition holds; nullptr when
// none does.
const LandmarkPrefixRule* findLandmarkPrefixRule(TextView building);

}  // namespace mailora
