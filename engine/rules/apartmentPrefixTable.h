#pragma once
// Apartment names that occur in several towns of one district: for each listed place that the
// address mentions, the name must begin a field of the book line.

#include <array>
#include <span>

#include "base/text.h"

namespace mailora {

struct ApartmentPrefix {
    TextView prefix;                     // the first three characters of the building
    std::array<TextView, 5> placeNames;  // unused entries are empty
};

std::span<const ApartmentPrefix> apartmentPrefixTable();

// The row whose prefix equals the first three characters of building; nullptr when none does.
const ApartmentPrefix* findApartmentPrefix(TextView building);

}  // namespace mailora
