#include "engine/rules/cityDongTownships.h"

namespace mailora {
namespace {

struct CityDongTownship {
    enum class Test { startsWithName, isName };

    Test test;      // how the township word is compared with name
    TextView name;  // the township, or how its word begins
    TextView city;  // the word before the township; empty: any
};

using enum CityDongTownship::Test;

constexpr CityDongTownship rows[] = {
    // test of the township word, name, city
    {startsWithName, u"남양", u"화성시"},
    {startsWithName, u"태안", u"화성시"},
    {isName, u"광주읍", {}},
};

}  // namespace

bool villagesAreCityDongs(TextView city, TextView township) {
    for (const CityDongTownship& row : rows) {
        const bool named =
            row.test == isName ? township == row.name : startsWith(township, row.name);
        if (named && (row.city.empty() || city == row.city)) return true;
    }
    return false;
}

}  // namespace mailora
