#pragma once
// The cities that were split into districts or merged into one city with districts: the first
// two characters of a dong tell which district the dong now belongs to.

#include <initializer_list>
#include <span>

#include "base/text.h"

namespace mailora {

struct CityDistrict {
    TextView city;
    TextView district;  // what the city word becomes: city, blank, district
    std::initializer_list<TextView> dongPrefixes;  // empty: every dong not listed before
};

// Every row in order; the first row of the city that lists the prefix wins.
std::span<const CityDistrict> cityDistricts();

bool isRestructuredCity(TextView city);

// The first row of city whose dong prefixes include prefix (or that takes every dong); nullptr
// when none does.
const CityDistrict* findCityDistrict(TextView city, TextView prefix);

}  // namespace mailora
