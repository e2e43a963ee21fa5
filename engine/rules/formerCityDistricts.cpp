/*
 * Reads one table both ways: by city to tell that its districts are not filed, and by district to
 * find the city.
 */
#include "engine/rules/formerCityDistricts.h"

namespace mailora {
namespace {

struct FormerCityDistrict {
    TextView district;
    TextView city;
};

constexpr FormerCityDistrict rows[] = {
    // district, former city
    {u"회원구", u"마산시"},
    {u"합포구", u"마산시"},
};

}  // namespace

bool filesWithoutDistricts(TextView city) {
    for (const FormerCityDistrict& row : rows)
        if (city == row.city) return true;
    return false;
}

SearchKey districtWordKey(TextView word) {
    for (const FormerCityDistrict& row : rows)
        if (word == row.district) return SearchKey(row.city, {});
    // An unlisted word is its own key: 회원구 gives 마산시, 덕양구 stays 덕양구.
    return SearchKey(word, {});
}

}  // namespace mailora
