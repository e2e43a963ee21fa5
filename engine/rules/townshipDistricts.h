#pragma once
// Townships of the cities that were given districts: the township keeps its name, and the city
// word before it becomes the city and the district the township now belongs to.

#include <initializer_list>
#include <span>

#include "base/text.h"

namespace mailora {

struct TownshipDistrict {
    std::initializer_list<TextView> townships;
    TextView city;
    TextView district;  // what the city word becomes: city, blank, district
};

std::span<const TownshipDistrict> townshipDistricts();

// The row that lists township for city; nullptr when none.
const TownshipDistrict* findTownshipDistrict(TextView township, TextView city);

}  // namespace mailora
