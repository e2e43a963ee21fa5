#pragma once
// A condition under which a rename row applies, read from the address around word k: the word
// before it, the word after it, the province or the whole address line.

#include "engine/addressTokens.h"

namespace mailora {

struct RowCondition {
    enum class Kind {
        always,
        previousIs,
        previousContains,
        nextDoesNotEndIn,
        provinceContains,
        fullAddressContains,
        fullAddressLacks,
    };

    Kind kind = Kind::always;
    TextView text;

    bool holdsFor(const AddressTokens& tokens, int k) const;
};

inline constexpr RowCondition always{};
constexpr RowCondition previousIs(TextView text) {
    return {RowCondition::Kind::previousIs, text};
}
constexpr RowCondition previousContains(TextView text) {
    return {RowCondition::Kind::previousContains, text};
}
constexpr RowCondition nextDoesNotEndIn(TextView text) {
    return {RowCondition::Kind::nextDoesNotEndIn, text};
}
constexpr RowCondition provinceContains(TextView text) {
    return {RowCondition::Kind::provinceContains, text};
}
constexpr RowCondition fullAddressContains(TextView text) {
    return {RowCondition::Kind::fullAddressContains, text};
}
constexpr RowCondition fullAddressLacks(TextView text) {
    return {RowCondition::Kind::fullAddressLacks, text};
}

}  // namespace mailora
