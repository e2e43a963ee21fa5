/*
 * Maps a city word and the first two characters of a dong to the city's present district by
 * scanning one ordered table. A caller can first ask whether the city is listed at all, since a
 * listed city may still have no row for a given dong.
 */
#include "engine/rules/cityDistricts.h"

#include <algorithm>

namespace mailora {
namespace {

constexpr CityDistrict rows[] = {
    // city, what the city word becomes, first two characters of its dongs (empty: all others)
    {u"천안시",
     u"천안시 동남구",
     {u"구룡", u"구성", u"다가", u"대흥", u"문화", u"봉명", u"사직", u"삼룡", u"성황", u"신방",
      u"신부", u"안서", u"영성", u"오룡", u"용곡", u"원성", u"유량", u"청당", u"청수"}},
    {u"천안시",
     u"천안시 서북구",
     {u"두정", u"백석", u"부대", u"불당", u"성성", u"성정", u"신당", u"쌍용", u"업성", u"와촌",
      u"차암"}},
    {u"창원시", u"창원시 성산구", {u"가음", u"귀곡", u"귀산", u"귀현", u"남산", u"남양", u"남지",
                                   u"내동", u"대방", u"반림", u"반송", u"반지", u"불모", u"사파",
                                   u"삼정", u"상남", u"상복", u"성산", u"성주", u"신촌", u"안민",
                                   u"양곡", u"완암", u"외동", u"웅남", u"월림", u"적현", u"중앙",
                                   u"창곡", u"천선", u"토월"}},
    {u"창원시",
     u"창원시 의창구",
     {u"내리", u"대원", u"덕정", u"도계", u"동정", u"두대", u"명곡", u"명서", u"반계", u"봉곡",
      u"봉림", u"북동", u"사림", u"사화", u"삼동", u"서곡", u"서상", u"소계", u"소답", u"신월",
      u"용동", u"용지", u"용호", u"중동", u"지귀", u"차용", u"차룡", u"퇴촌", u"팔용"}},
    {u"마산시",
     u"창원시 마산회원구",
     {u"구암", u"두척", u"봉암", u"석전", u"양덕", u"합성", u"회성", u"회원", u"내서"}},
    {u"마산시", u"창원시 마산합포구", {}},
};

}  // namespace

std::span<const CityDistrict> cityDistricts() {
    return rows;
}

// The whole word is compared, so a city already rewritten to 천안시 동남구 no longer counts as
// restructured.
bool isRestructuredCity(TextView city) {
    return std::ranges::any_of(rows, [city](const CityDistrict& row) { return row.city == city; });
}

const CityDistrict* findCityDistrict(TextView city, TextView prefix) {
    // The row order matters for 마산시: 내서 is caught by the 마산회원구 row, and anything else falls to the
    // 마산합포구 row with its empty list, which must stay last. 천안시 and 창원시 have no such row, so an
    // unlisted prefix gives nullptr.
    for (const CityDistrict& row : rows)
        if (row.city == city &&
            (row.dongPrefixes.size() == 0 ||
             std::ranges::find(row.dongPrefixes, prefix) != row.dongPrefixes.end()))
            return &row;
    return nullptr;
}

}  // namespace mailora
