#pragma once
// Districts whose landmarks the book names in its own way: under the row's search key the
// building takes the row's text when it names one of the landmarks, and otherwise stays as
// written, with no other landmark rule tried.

#include <array>

#include "base/text.h"
#include "engine/searchKey.h"

namespace mailora {

struct LandmarkKeyRule {
    TextView district;  // the whole search key: district and town
    TextView town;
    std::array<TextView, 2> names;  // any of these in the building; empty unused
    TextView text;
};

// The rule of searchKey; nullptr when none.
const LandmarkKeyRule* findLandmarkKeyRule(const SearchKey& searchKey);

// The rule's text when building holds one of its names; building otherwise.
Text landmarkKeyResult(const LandmarkKeyRule& rule, TextView building);

}  // namespace mailora
