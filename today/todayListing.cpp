// The buildings and ranges of a road or a town, for the candidates of an address the store did
// not decide. Every query is bound and limited.
#include <algorithm>

#include "today/provinceKey.h"
#include "today/sqliteDb.h"
#include "today/todayStore.h"
#include "today/utf8Text.h"

namespace mailora::today {

// Built at the first listing and then kept in listing_, so later calls only bind new values. The
// readers below take columns by position, so a change to a SELECT list must be matched there. The
// ORDER BY of the limited queries makes a cut listing keep the lowest numbers.
struct TodayStore::ListingStatements {
    explicit ListingStatements(const Database& db)
        : roads(db, "SELECT id, township FROM road WHERE region = ?1 AND name = ?2"),
          buildings(db,
                    "SELECT under, main, sub, code FROM roadKey WHERE road = ?1 "
                    "ORDER BY under, main, sub LIMIT ?2"),
          roadRanges(db,
                     "SELECT under, startMain, startSub, endMain, endSub, kind, code FROM "
                     "roadRange WHERE region = ?1 AND road = ?2 "
                     "ORDER BY under, startMain, startSub LIMIT ?3"),
          places(db, "SELECT id, village FROM place WHERE region = ?1 AND town = ?2"),
          lots(db,
               "SELECT san, main, sub, code FROM lotKey WHERE place = ?1 "
               "ORDER BY san, main, sub LIMIT ?2"),
          lotRanges(db,
                    "SELECT village, san, startMain, startSub, endMain, endSub, code FROM lotRange "
                    "WHERE region = ?1 AND town = ?2 ORDER BY village, san, startMain, startSub "
                    "LIMIT ?3") {}
    Statement roads, buildings, roadRanges, places, lots, lotRanges;
};

// Joins the region's names and the given words with single spaces. Empty words are skipped, so a
// road without a township leaves no double space: 서울특별시 강남구 with {"", 개포로17길} gives 서울특별시 강남구
// 개포로17길. A region id not in regions_ leaves only the words.
Text TodayStore::placeText(int region, std::initializer_list<std::string_view> words) const {
    std::string text;
    auto add = [&](std::string_view w) {
        if (w.empty()) return;
        if (!text.empty()) text += ' ';
        text += w;
    };
    for (const Region& r : regions_) {
        if (r.id != region) continue;
        add(r.provinceName);
        add(r.district);
        break;
    }
    for (const std::string_view w : words) add(w);
    return toText(text);
}

// For each region the query fits, lists the buildings of every matching road, then the region's
// ranges, until limit rows are gathered over all regions together. Rows of code 0 are passed on
// and count towards the limit; todayCandidates drops them.
std::vector<TodayListing> TodayStore::roadListing(const RoadQuery& q, int limit) {
    std::vector<TodayListing> out;
    if (q.road.empty() || limit <= 0) return out;
    // The statements are shared by both listings and rebound by each call, so calls on one store
    // must not overlap.
    if (!listing_) listing_ = std::make_shared<ListingStatements>(*db_);
    auto& s = *listing_;
    Place place{provinceKey(toUtf8(q.province)), toUtf8(q.district), toUtf8(q.township), {}};
    const std::string road = toUtf8(q.road);
    for (const int region : regionsOf(place)) {
        // One road name can have several rows in a region, told apart by township, so the ids are
        // gathered before their buildings are read.
        std::vector<std::pair<long long, std::string>> roads;
        s.roads.bind(1, region).bind(2, road);
        while (s.roads.step()) roads.emplace_back(s.roads.integer(0), s.roads.text(1));
        for (const auto& [id, township] : roads) {
            if (!place.town.empty() && township != place.town) continue;
            const Text where = placeText(region, {township, road});
            // Only the room left is asked for: with a limit of 5000 and 4990 rows held, 10. A full
            // list binds 0, which yields no rows; the value must not go below 0, since SQLite
            // takes a negative LIMIT as no limit.
            s.buildings.bind(1, id).bind(2, limit - static_cast<int>(out.size()));
            while (s.buildings.step()) {
                TodayListing l{TodaySource::building, where};
                l.basement = s.buildings.integer(0) != 0;
                // A building is a range of one number, so start and end are equal and callers can
                // treat both sources alike.
                l.main = l.endMain = static_cast<int>(s.buildings.integer(1));
                l.sub = l.endSub = static_cast<int>(s.buildings.integer(2));
                l.code = static_cast<int>(s.buildings.integer(3));
                out.push_back(std::move(l));
            }
        }
        if (static_cast<int>(out.size()) >= limit) break;
        // roadRange has no township column, so the text takes the township from the query, if it
        // names one.
        const Text where = placeText(region, {place.town, road});
        s.roadRanges.bind(1, region).bind(2, road).bind(3, limit - static_cast<int>(out.size()));
        while (s.roadRanges.step()) {
            TodayListing l{TodaySource::roadRange, where};
            l.basement = s.roadRanges.integer(0) != 0;
            l.main = static_cast<int>(s.roadRanges.integer(1));
            l.sub = static_cast<int>(s.roadRanges.integer(2));
            l.endMain = static_cast<int>(s.roadRanges.integer(3));
            l.endSub = static_cast<int>(s.roadRanges.integer(4));
            // todayCandidates reads 1 as odd numbers only and 2 as even only.
            l.side = static_cast<int>(s.roadRanges.integer(5));
            l.code = static_cast<int>(s.roadRanges.integer(6));
            out.push_back(std::move(l));
        }
        if (static_cast<int>(out.size()) >= limit) break;
    }
    return out;
}

// Works as roadListing does, with the town's places in the part of the roads: the lots of each
// village first, then the region's lot ranges, under one shared limit.
std::vector<TodayListing> TodayStore::townListing(const LotQuery& q, int limit) {
    std::vector<TodayListing> out;
    if (q.town.empty() || limit <= 0) return out;
    if (!listing_) listing_ = std::make_shared<ListingStatements>(*db_);
    auto& s = *listing_;
    Place place{provinceKey(toUtf8(q.province)), toUtf8(q.district), toUtf8(q.town),
                toUtf8(q.village)};
    for (const int region : regionsOf(place)) {
        std::vector<std::pair<long long, std::string>> places;
        s.places.bind(1, region).bind(2, place.town);
        while (s.places.step()) places.emplace_back(s.places.integer(0), s.places.text(1));
        // The places query has no ORDER BY. Sorting by village fixes which villages a cut listing
        // keeps, with the empty village name first.
        std::sort(places.begin(), places.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& [id, village] : places) {
            if (!place.village.empty() && village != place.village) continue;
            const Text where = placeText(region, {place.town, village});
            s.lots.bind(1, id).bind(2, limit - static_cast<int>(out.size()));
            while (s.lots.step()) {
                TodayListing l{TodaySource::building, where};
                // For lots this field carries the san flag, which todayCandidates prints as 산
                // where a road would get 지하.
                l.basement = s.lots.integer(0) != 0;
                l.main = l.endMain = static_cast<int>(s.lots.integer(1));
                l.sub = l.endSub = static_cast<int>(s.lots.integer(2));
                l.code = static_cast<int>(s.lots.integer(3));
                out.push_back(std::move(l));
            }
            // A break here would leave only the loop over places and go on to the ranges.
            if (static_cast<int>(out.size()) >= limit) return out;
        }
        s.lotRanges.bind(1, region)
            .bind(2, place.town)
            .bind(3, limit - static_cast<int>(out.size()));
        while (s.lotRanges.step()) {
            const std::string village(s.lotRanges.text(0));
            if (!place.village.empty() && village != place.village) continue;
            // Each range row names its own village, so the text is built per row and not once per
            // region.
            TodayListing l{TodaySource::lotRange, placeText(region, {place.town, village})};
            l.basement = s.lotRanges.integer(1) != 0;
            l.main = static_cast<int>(s.lotRanges.integer(2));
            l.sub = static_cast<int>(s.lotRanges.integer(3));
            l.endMain = static_cast<int>(s.lotRanges.integer(4));
            l.endSub = static_cast<int>(s.lotRanges.integer(5));
            l.code = static_cast<int>(s.lotRanges.integer(6));
            out.push_back(std::move(l));
        }
        if (static_cast<int>(out.size()) >= limit) break;
    }
    return out;
}

}  // namespace mailora::today
