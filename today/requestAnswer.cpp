#include "today/requestAnswer.h"

namespace mailora::today {
namespace {

// A number field of a request: its digits, 0 when it holds anything else.
int numberOf(const Text& field) {
    if (field.empty() || field.size() > 5) return 0;
    int n = 0;
    for (char16_t c : field) {
        if (!isDigit(c)) return 0;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The district of the engine's search key ("강남구^개포" gives 강남구).
}  // namespace

TodayAnswer answerRequest(TodayStore& store, const AddressRequest& r) {
    const int main = numberOf(r.mainNumber);
    const int sub = r.subNumber.empty() ? 0 : numberOf(r.subNumber);
    if (main == 0 || (sub == 0 && !r.subNumber.empty() && r.subNumber != u"0")) return {};
    if (r.kind == AddressRequest::Kind::road)
        return store.road({.province = r.province,
                           .district = r.district,
                           .township = {},
                           .road = r.villageOrRoad,
                           .underground = r.underground,
                           .main = main,
                           .sub = sub});

    LotQuery lot{.province = r.province,
                 .district = r.district,
                 .town = r.town,
                 .village = r.villageOrRoad,
                 .mountain = r.building == u"1",
                 .main = main,
                 .sub = sub};
    const TodayAnswer answer = store.lot(lot);
    if (answer.status != TodayStatus::notFound || !r.villageOrRoad.empty()) return answer;
    // 개포4동: the lot is in one of the legal dongs the administrative dong's buildings carry; one
    // code among them decides, two are ambiguous.
    TodayAnswer decided;
    for (const Text& dong : store.legalDongs(r.province, r.district, r.town)) {
        const size_t blank = dong.find(u' ');
        lot.town = dong.substr(0, blank);
        lot.village = blank == Text::npos ? Text() : dong.substr(blank + 1);
        const TodayAnswer a = store.lot(lot);
        if (a.status == TodayStatus::notFound) continue;
        if (a.status == TodayStatus::ambiguous) return a;
        if (decided.status == TodayStatus::notFound)
            decided = a;
        else if (decided.code != a.code)
            return {TodayStatus::ambiguous, a.source, 0, 0};
    }
    return decided;
}

TodayAnswer answerBuildingName(TodayStore& store, const AddressTokens& tokens) {
    if (tokens.building().empty()) return {};
    Text province = tokens.province();
    std::erase(province, u'^');
    const SearchKey& key = tokens.searchKey();
    NameQuery q{.province = province,
                .district = Text(key.district()),
                .town = {},
                .name = tokens.building()};
    if (!key.hasBoundary()) return store.building(q);
    // The key's town is the book's, its 동 dropped (개포동 is 개포): the building must stand in
    // that town.
    const Text town(key.afterDistrict());
    for (const Text& written : {town + u"동", town}) {
        q.town = written;
        if (const TodayAnswer a = store.building(q); a.status != TodayStatus::notFound) return a;
    }
    return {};
}

}  // namespace mailora::today
