#include "today/todayCandidates.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>

#include "today/addressLine.h"
#include "today/utf8Text.h"

namespace mailora::today {
namespace {

// Rows read from the store for one line: a long road or a big town has a few thousand.
constexpr int listingLimit = 5000;

using Number = std::pair<int, int>;  // main, sub

Text numberText(Number n) {
    Text t = toText(std::to_string(n.first));
    if (n.second) t += u"-" + toText(std::to_string(n.second));
    return t;
}

Text codeText(int code) {
    Text t = toText(std::to_string(code));
    while (t.size() < 5) t.insert(t.begin(), u'0');
    return t;
}

const char16_t* sideText(int side) {
    switch (side) {
        case 1:
            return u" 홀수";
        case 2:
            return u" 짝수";
        default:
            return u"";
    }
}

// One code's numbers on one place: the buildings (or lots) it serves, or one range.
struct Group {
    TodaySource source;
    Text place;
    bool basement;
    int code;
    int side = 0;
    Number first{INT_MAX, 0}, last{0, 0};
    int odd = 0, even = 0;  // buildings: how many numbers on each side
};

bool holds(const Group& g, Number n, bool basement) {
    if (n.first <= 0 || g.basement != basement || n < g.first || g.last < n) return false;
    if (g.side == 1 || g.side == 2) return (n.first % 2 == 1) == (g.side == 1);
    return true;
}

// How far the line's number is from the group's numbers; 0 inside.
long distance(const Group& g, Number n) {
    if (n.first <= 0) return 0;
    if (n < g.first) return g.first.first - n.first;
    if (g.last < n) return n.first - g.last.first;
    return 0;
}

}  // namespace

std::vector<TodayCandidate> todayCandidates(TodayStore& store, TextView address, int limit) {
    std::vector<TodayCandidate> out;
    if (limit <= 0) return out;
    const SplitAddress split = splitAddressLine(address, true);
    std::vector<TodayListing> rows;
    Number number{0, 0};
    bool basement = false;
    Text agreedPlace;
    const bool province =
        !split.road.province.empty() || !split.lot.province.empty() || !split.name.province.empty();
    switch (split.kind) {
        case SplitAddress::Kind::road:
            rows = store.roadListing(split.road, listingLimit);
            number = {split.road.main, split.road.sub};
            basement = split.road.underground;
            agreedPlace = u"도로명";
            break;
        case SplitAddress::Kind::lot:
            rows = store.townListing(split.lot, listingLimit);
            number = {split.lot.main, split.lot.sub};
            basement = split.lot.mountain;
            agreedPlace = u"읍면동";
            break;
        case SplitAddress::Kind::name: {
            const LotQuery town{split.name.province, split.name.district, split.name.town, {}};
            rows = store.townListing(town, listingLimit);
            agreedPlace = u"읍면동";
            break;
        }
        case SplitAddress::Kind::none:
            return out;
    }

    // The buildings of one code on one place are one candidate; a range is one of its own.
    std::map<std::tuple<Text, bool, int>, Group> byCode;
    std::vector<Group> groups;
    for (const TodayListing& row : rows) {
        if (row.code == 0) continue;  // an ambiguous key names no code
        const Number first{row.main, row.sub}, last{row.endMain, row.endSub};
        if (row.source != TodaySource::building) {
            groups.push_back(
                {row.source, row.place, row.basement, row.code, row.side, first, last});
            continue;
        }
        Group& g = byCode
                       .try_emplace({row.place, row.basement, row.code},
                                    Group{row.source, row.place, row.basement, row.code})
                       .first->second;
        g.first = std::min(g.first, first);
        g.last = std::max(g.last, last);
        ++(row.main % 2 == 1 ? g.odd : g.even);
    }
    // A code serving one side of a road only says so (the other side may have its own code).
    for (auto& [key, g] : byCode) {
        if (split.kind == SplitAddress::Kind::road && g.first != g.last)
            g.side = g.even == 0 ? 1 : g.odd == 0 ? 2 : 0;
        groups.push_back(std::move(g));
    }
    // Those holding the line's number first, then the nearest, buildings before ranges.
    std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
        const bool ha = holds(a, number, basement), hb = holds(b, number, basement);
        if (ha != hb) return ha;
        const long da = distance(a, number), db = distance(b, number);
        if (da != db) return da < db;
        if ((a.source == TodaySource::building) != (b.source == TodaySource::building))
            return a.source == TodaySource::building;
        return std::tie(a.place, a.basement, a.first) < std::tie(b.place, b.basement, b.first);
    });

    const bool road = split.kind == SplitAddress::Kind::road;
    for (const Group& g : groups) {
        if (static_cast<int>(out.size()) >= limit) break;
        TodayCandidate c;
        c.postcode = codeText(g.code);
        c.place = g.place + u" ";
        if (g.basement) c.place += road ? u"지하 " : u"산 ";
        c.place += numberText(g.first);
        if (g.first != g.last) c.place += u"∼" + numberText(g.last);
        c.place += sideText(g.side);
        c.place += Text(u" ") + todayMark;
        c.holdsNumber = holds(g, number, basement);
        c.agreed = Text(province ? u"시도 " : u"") + u"시군구 " + agreedPlace;
        if (c.holdsNumber) c.agreed += road ? u" 건물번호" : u" 번지";
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace mailora::today
