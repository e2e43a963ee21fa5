#pragma once
// Landmarks recognised by a fragment anywhere in the building name, tried after the prefix rules:
// the building becomes the row's text, pinned to the end of a book field.

#include <array>

#include "base/text.h"

namespace mailora {

struct LandmarkFragmentRule {
    TextView fragment;
    std::array<TextView, 2> buildingLacks;  // none of these may occur in building; empty unused
    TextView addressHas;                    // must occur in the address
    TextView text;
};

// The first rule whose fragment occurs in building and whose condition holds; nullptr when none
// does.
const LandmarkFragmentRule* findLandmarkFragmentRule(TextView building, TextView address);

}  // namespace mailora
