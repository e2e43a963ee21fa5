/*
 * Runs the rule lookups on search keys written in their joined form, where ^ separates the fields.
 * The tables set matching keys beside near misses, so a lookup that compared loose text instead of
 * whole fields would fail. The functions of the first test only answer questions about a key,
 * while dropDistrictFiledCity edits its argument and dropCitylessProvince returns the remainder
 * through a second argument.
 */
#include <gtest/gtest.h>

#include "engine/rules/citylessProvinces.h"
#include "engine/rules/districtFiledCities.h"
#include "engine/rules/dividedCities.h"
#include "engine/rules/twoWordBuildingKeys.h"
#include "engine/rules/wholeTownKeys.h"
#include "tests/engine/tokenFixture.h"

namespace mailora::testing {
namespace {

SearchKey keyOf(const char16_t* joined) {
    return SearchKey(TextView(joined));
}

TEST(KeyTables, MatchTheirFieldsAndNotTheSameTextElsewhere) {
    struct Case {
        const char16_t* key;
        bool wholeTown;
        bool keepsBlank;
        bool divided;
    } cases[] = {
        {u"동구^신동^", true, false, false},
        {u"동구^신동", false, false, false},  // 신동 must be a whole field
        {u"동구^당신동^", false, false, false},
        {u"북구^북동", true, false, false},  // 북동 must begin a field
        {u"북구^남북동", false, false, false},
        {u"청주시^개정동", true, false, false},  // 개정동 anywhere
        {u"광명시^철산", false, true, false},
        {u"광명시^철산동", false, false, false},
        {u"^광명시^철산", false, false, false},
        {u"고양시^", false, false, true},
        {u"고양시", false, false, false},
        {u"고양시^일산동", false, false, false},
    };
    for (const Case& c : cases) {
        const SearchKey key = keyOf(c.key);
        EXPECT_EQ(searchesWholeTown(key), c.wholeTown) << show(c.key);
        EXPECT_EQ(keepsBuildingBlank(key), c.keepsBlank) << show(c.key);
        EXPECT_EQ(findDividedCity(key) != nullptr, c.divided) << show(c.key);
    }
}

TEST(KeyTables, DropTheListedFirstFieldOnly) {
    struct Case {
        const char16_t* key;
        bool dropped;
        const char16_t* after;
    } cases[] = {
        {u"안양시^비산동", true, u"비산동"},
        {u"안양시^", true, u""},
        {u"안양시", false, u"안양시"},
        {u"안양시비산동", false, u"안양시비산동"},
        {u"^안양시^비산동", false, u"^안양시^비산동"},
    };
    for (const Case& c : cases) {
        // A fresh, non-const key per row is needed because the call edits it. 안양시^ becomes an
        // empty key, while 안양시 without a separator has to come back unchanged.
        SearchKey key = keyOf(c.key);
        EXPECT_EQ(dropDistrictFiledCity(key), c.dropped) << show(c.key);
        EXPECT_EQ(key, keyOf(c.after)) << show(c.key);
    }
}

TEST(KeyTables, CitylessKeysKeepAnEmptyDistrictField) {
    EXPECT_EQ(citylessKey(u"세종", u"조치원읍"), keyOf(u"세종^^조치원읍"));
    struct Case {
        const char16_t* key;
        bool cityless;
        const char16_t* rest;
    } cases[] = {
        {u"세종^^조치원읍", true, u"^조치원읍"}, {u"세종^^", true, u"^"},
        {u"세종^조치원읍", false, u""},          {u"세종시^^조치원읍", false, u""},
        {u"^세종^^조치원읍", false, u""},
    };
    for (const Case& c : cases) {
        // A new rest per row makes the refused keys show an empty remainder. From 세종^^조치원읍 the
        // province and one separator go, leaving ^조치원읍 with its empty district field.
        Text rest;
        EXPECT_EQ(dropCitylessProvince(keyOf(c.key), rest), c.cityless) << show(c.key);
        EXPECT_EQ(show(rest), show(c.rest)) << show(c.key);
    }
}

}  // namespace
}  // namespace mailora::testing
