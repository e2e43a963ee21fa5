#pragma once
// Landmark names that people write differently from the postcode book, tried before the prefix
// rules; a rule whose test fails passes on to the next.

#include <span>

#include "base/text.h"
#include "engine/rules/landmarkResult.h"

namespace mailora {

struct LandmarkNameRule {
    enum class Test { containsName, isName };

    Test test;  // how building is compared with name
    TextView name;
    TextView keyContains;  // also required in searchKey; empty for none
    LandmarkResult result;
    TextView text;
};

std::span<const LandmarkNameRule> landmarkNameRules();

// The first rule whose test holds for building and searchKey; nullptr when none does.
const LandmarkNameRule* findLandmarkNameRule(TextView building, TextView searchKey);

}  // namespace mailora
