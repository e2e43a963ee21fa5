#include "engine/rules/districtFiledCities.h"

namespace mailora {
namespace {

// The city as the key begins with it.
constexpr TextView cities[] = {u"안양시^"};

}  // namespace

bool dropDistrictFiledCity(Text& key) {
    for (TextView city : cities) {
        if (!startsWith(key, city)) continue;
        key = key.substr(city.size());
        return true;
    }
    return false;
}

}  // namespace mailora
