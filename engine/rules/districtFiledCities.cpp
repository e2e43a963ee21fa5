/*
 * Cuts a key down to what follows its district when that is a listed city; a key without a
 * boundary stays unchanged.
 */
#include "engine/rules/districtFiledCities.h"

namespace mailora {
namespace {

constexpr TextView cities[] = {u"안양시"};

}  // namespace

bool dropDistrictFiledCity(SearchKey& key) {
    for (TextView city : cities) {
        if (!key.hasBoundary() || key.district() != city) continue;
        key = SearchKey(key.afterDistrict());
        return true;
    }
    return false;
}

}  // namespace mailora
