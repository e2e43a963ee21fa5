#pragma once
// Cities whose second-reading key is rewritten by their districts: a city that moved into the
// province filter with its districts read from a district list, or a city keyed with a blank.

#include <span>

#include "base/text.h"
#include "engine/searchKey.h"

namespace mailora {

struct DividedCity {
    enum class LaterDistrictWord { readAsKey, passed };

    TextView city;          // the key the district index gave: the city and an empty town
    TextView province;      // the province the city joins in the province filter; empty: none
    TextView districtList;  // the list its district word is read from; empty: none
    TextView otherwise;     // the key when no listed district follows
    LaterDistrictWord laterDistrictWord;  // a 구 word after the district
};

std::span<const DividedCity> dividedCities();

// The row whose key is key; nullptr when none.
const DividedCity* findDividedCity(const SearchKey& key);

}  // namespace mailora
