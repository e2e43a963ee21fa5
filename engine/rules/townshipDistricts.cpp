/*
 * Finds the row that lists a township under a given city word, which tells what that city word
 * becomes.
 */
#include "engine/rules/townshipDistricts.h"

#include <algorithm>

namespace mailora {
namespace {

constexpr TownshipDistrict rows[] = {
    // townships, city word before them, what the city word becomes
    {{u"북면", u"대산면", u"동읍"}, u"창원시", u"창원시 의창구"},
    {{u"내서읍"}, u"마산시", u"창원시 마산회원구"},
    {{u"구산면", u"진북면", u"진전면", u"진동면"}, u"마산시", u"창원시 마산합포구"},
    {{u"북면", u"동면", u"목천읍", u"광덕면", u"병천면", u"성남면", u"수신면", u"풍세면"},
     u"천안시",
     u"천안시 동남구"},
    {{u"성거읍", u"성환읍", u"직산읍", u"입장면"}, u"천안시", u"천안시 서북구"},
};

}  // namespace

std::span<const TownshipDistrict> townshipDistricts() {
    return rows;
}

const TownshipDistrict* findTownshipDistrict(TextView township, TextView city) {
    // Both must match, since 북면 stands under two cities: with 천안시 it skips the 창원시 row and gives
    // 천안시 동남구.
    for (const TownshipDistrict& row : rows)
        if (row.city == city && std::ranges::find(row.townships, township) != row.townships.end())
            return &row;
    return nullptr;
}

}  // namespace mailora
