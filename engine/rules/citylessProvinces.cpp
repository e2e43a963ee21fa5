/*
 * Builds and recognises keys whose district field is empty, with one province list behind both
 * directions.
 */
#include "engine/rules/citylessProvinces.h"

#include "engine/wordTests.h"

namespace mailora {
namespace {

constexpr TextView provinces[] = {u"세종"};

}  // namespace

bool hasNoCities(TextView province) {
    return oneOf(province, provinces);
}

SearchKey citylessKey(TextView province, TextView town) {
    return SearchKey(recordFields({province, {}, town}));
}

bool dropCitylessProvince(const SearchKey& key, Text& rest) {
    for (TextView listed : provinces) {
        // Comparing with the province and two empty fields, 세종^^, requires 세종 to be the whole
        // first field, so a longer name beginning with it does not match.
        if (!startsWith(key.joined(), recordFields({listed, {}, {}}))) continue;
        rest = Text(key.afterDistrict());
        return true;
    }
    return false;
}

}  // namespace mailora
