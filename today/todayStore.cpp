/*
 * Answers postcode queries from a SQLite store that is verified before it is opened. regionsOf()
 * turns the query's province and district into region ids and may rewrite the place names; the
 * regions are then asked in turn, and combine() folds their answers for roads, lots and names into
 * one. Exact building rows go before number ranges, and code 0 in a building row stands for
 * ambiguity. The prepared statements are shared by the methods, so a lookup that stops at a row
 * resets its statement. A single building is carried as a packed number, which roadAddress()
 * unpacks.
 */
#include "today/todayStore.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <set>
#include <unordered_map>

#include "engine/rules/placeChangeTable.h"
#include "today/provinceKey.h"
#include "today/sqliteDb.h"
#include "today/storeSchema.h"
#include "today/storeVerify.h"
#include "today/utf8Text.h"

namespace mailora::today {
namespace {

constexpr long long numberSpan = 100000;

// Packs a building's key into one number. Road 12, underground, 9-3 gives 12 * 2 + 1 = 25, then
// 2500009, then 250000900003. Main and sub must stay below 100000, or they spill into the field
// above. Callers pass a nonzero road, which keeps a building apart from the 0 that means none.
long long buildingId(long long road, bool under, long long main, long long sub) {
    return ((road * 2 + (under ? 1 : 0)) * numberSpan + main) * numberSpan + sub;
}

struct BuildingKey {
    long long road;
    bool under;
    int main, sub;
};

// Takes the fields off in reverse order: 250000900003 leaves sub 3, then main 9, then 25, which is
// road 12 with the underground bit set.
BuildingKey buildingKey(long long id) {
    const int sub = static_cast<int>(id % numberSpan);
    id /= numberSpan;
    const int main = static_cast<int>(id % numberSpan);
    id /= numberSpan;
    return {id / 2, id % 2 == 1, main, sub};
}

// Folds the codes of several answers: one code found, two codes ambiguous.
TodayAnswer combine(const std::vector<TodayAnswer>& answers) {
    // Starts as notFound, so an empty list or a list of misses stays notFound. Code 6303 from two
    // buildings is found but loses the building, since roadAddress() can name just one; 6303 and
    // 6304 together are ambiguous.
    TodayAnswer out;
    for (const auto& a : answers) {
        if (a.status == TodayStatus::notFound) continue;
        if (a.status == TodayStatus::ambiguous) return a;
        if (out.status == TodayStatus::notFound)
            out = a;
        else if (out.code != a.code)
            return {TodayStatus::ambiguous, a.source, 0, 0};
        else if (out.building != a.building)
            out.building = 0;
    }
    return out;
}

// Compares main first and sub second, both ends included: from 9-0 to 11-0, 10-50 lies inside and
// 11-1 outside.
bool inRange(int main, int sub, int sm, int ss, int em, int es) {
    return std::pair(sm, ss) <= std::pair(main, sub) && std::pair(main, sub) <= std::pair(em, es);
}

}  // namespace

// Pads to five digits, so 6303 reads 06303; snprintf cuts a number too long for the buffer instead
// of writing past it.
std::string TodayAnswer::codeText() const {
    if (status != TodayStatus::found) return {};
    char buf[8];
    std::snprintf(buf, sizeof buf, "%05d", code);
    return buf;
}

std::string TodayAnswer::column() const {
    return status == TodayStatus::ambiguous ? "N" : codeText();
}

// Statements prepared once per store and bound again for each lookup. The methods read columns by
// position, so a changed SELECT list needs the matching integer() and text() calls changed too.
// The LEFT JOINs in building keep an address that has no place or label row.
struct TodayStore::Statements {
    explicit Statements(const Database& db)
        : road(db, "SELECT id FROM road WHERE region = ?1 AND name = ?2"),
          roadKey(
              db,
              "SELECT code FROM roadKey WHERE road = ?1 AND under = ?2 AND main = ?3 AND sub = ?4"),
          place(db, "SELECT id FROM place WHERE region = ?1 AND town = ?2 AND village = ?3"),
          lotKey(db,
                 "SELECT code, road, under, roadMain, roadSub FROM lotKey WHERE place = ?1 AND san "
                 "= ?2 "
                 "AND main = ?3 AND sub = ?4"),
          roadRange(db,
                    "SELECT startMain, startSub, endMain, endSub, kind, code FROM roadRange "
                    "WHERE region = ?1 AND road = ?2 AND under = ?3"),
          lotRange(db,
                   "SELECT startMain, startSub, endMain, endSub, code FROM lotRange "
                   "WHERE region = ?1 AND town = ?2 AND village = ?3 AND san = ?4"),
          name(db,
               "SELECT town, code, road, under, main, sub FROM nameKey WHERE region = ?1 AND name "
               "= ?2"),
          nameAnyCase(db,
                      "SELECT town, code, road, under, main, sub FROM nameKey WHERE region = ?1 "
                      "AND name = ?2 COLLATE NOCASE"),
          admin(db,
                "SELECT p.town, p.village FROM adminDong a JOIN place p ON p.id = a.place "
                "WHERE a.region = ?1 AND a.name = ?2"),
          building(
              db,
              "SELECT g.provinceName, g.district, r.township, r.name, p.town, p.village, l.text "
              "FROM roadKey k JOIN road r ON r.id = k.road JOIN region g ON g.id = r.region "
              "LEFT JOIN place p ON p.id = k.place LEFT JOIN label l ON l.id = k.label "
              "WHERE k.road = ?1 AND k.under = ?2 AND k.main = ?3 AND k.sub = ?4") {}
    Statement road, roadKey, place, lotKey, roadRange, lotRange, name, nameAnyCase, admin, building;
    std::unordered_map<std::string, int> regionIds;  // "서울\x1f강남구"
};

std::unique_ptr<TodayStore> TodayStore::open(const std::string& dataFolder) {
    const std::string path = storePath(dataFolder);
    if (::access(path.c_str(), F_OK) != 0) return nullptr;
    return openFile(path);
}

// Verification comes first, so a file that fails it is not queried. The constructor is private and
// out of reach for std::make_unique, hence the plain new.
std::unique_ptr<TodayStore> TodayStore::openFile(const std::string& path) {
    verifyStoreFile(path);
    return std::unique_ptr<TodayStore>(new TodayStore(std::make_unique<Database>(path, true)));
}

TodayStore::TodayStore(std::unique_ptr<Database> db) : db_(std::move(db)) {
    // The file is never written in place (an import renames a new one over it), so the shared lock
    // is taken once and kept, instead of a lock and a change check around every statement.
    db_->exec(
        "PRAGMA locking_mode=EXCLUSIVE; PRAGMA cache_size=-65536; PRAGMA mmap_size=1073741824;");
    st_ = std::make_unique<Statements>(*db_);
    Statement regions(*db_, "SELECT id, province, provinceName, district FROM region ORDER BY id");
    while (regions.step()) {
        Region r{static_cast<int>(regions.integer(0)), std::string(regions.text(1)),
                 std::string(regions.text(2)), std::string(regions.text(3))};
        // The separator keeps two different pairs from joining to the same key. The entry has to
        // be made before r is moved away.
        st_->regionIds[r.province + '\x1f' + r.district] = r.id;
        regions_.push_back(std::move(r));
    }
    Statement sources(*db_,
                      "SELECT name, kind, provinceName, issue, file, size, rows, roads FROM source "
                      "ORDER BY kind, name");
    while (sources.step()) {
        SourceRecord s;
        s.name = sources.text(0);
        s.kind = static_cast<int>(sources.integer(1));
        s.provinceName = sources.text(2);
        s.issue = static_cast<int>(sources.integer(3));
        s.file = sources.text(4);
        s.size = static_cast<std::uint64_t>(sources.integer(5));
        s.rows = static_cast<long>(sources.integer(6));
        s.roads = static_cast<long>(sources.integer(7));
        sources_.push_back(std::move(s));
    }
}

// Defined here, where Statements and Database are complete types. Members are destroyed in reverse
// order, so the statements go before the database they were prepared on, as SQLite needs.
TodayStore::~TodayStore() = default;

int TodayStore::provinceCount() const {
    return static_cast<int>(
        std::count_if(sources_.begin(), sources_.end(),
                      [](const SourceRecord& s) { return s.kind == buildingSource; }));
}

int TodayStore::issueDate() const {
    int newest = 0;
    for (const auto& s : sources_)
        if (s.kind == buildingSource) newest = std::max(newest, s.issue);
    return newest;
}

// The regions a place's province and district name: as written; else through the place changes
// up to the province's issue; else a city's districts (부천시 → 부천시 원미구 …) or a district
// written without its city (장안구 → 수원시 장안구).
std::vector<int> TodayStore::regionsOf(Place& place) {
    // Returns 0 for no such region, so region ids have to be nonzero. The second call sees the
    // names rewritten below.
    auto exact = [&]() -> int {
        auto it = st_->regionIds.find(place.province + '\x1f' + place.district);
        return it == st_->regionIds.end() ? 0 : it->second;
    };
    // Without a province the district must match one region exactly as written; place changes and
    // city districts are not tried. A name that two regions share gives no region, so the query
    // ends as notFound, not ambiguous. A match fills in the province.
    if (place.province.empty()) {
        const Region* only = nullptr;
        for (const auto& r : regions_) {
            if (r.district != place.district) continue;
            if (only) return {};
            only = &r;
        }
        if (!only) return {};
        place.province = only->province;
        return {only->id};
    }
    if (const int id = exact()) return {id};

    // The cut-off is the newest issue over the building sources; changes dated after it are
    // skipped, as the stored files were issued before them.
    int issue = 0;
    for (const auto& s : sources_)
        if (s.kind == buildingSource) issue = std::max(issue, s.issue);
    const auto changes = placeChanges();
    Text province = toText(place.province), district = toText(place.district),
         town = toText(place.town), village = toText(place.village);
    // Walks the table from its last entry to its first. A match rewrites the names that the
    // following entries are compared with, so A to B leads on to C when B to C stands earlier in
    // the table. Turning the loop round would break such chains.
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        const PlaceChange& c = *it;
        if (c.date > issue || c.kind == PlaceChangeKind::districtCreated) continue;
        if (c.oldProvince != province || c.oldDistrict != district) continue;
        // An empty old town or village matches whatever the query holds and leaves that name
        // alone; a filled one has to match and is replaced.
        if (!c.oldTown.empty() && c.oldTown != town) continue;
        if (!c.oldVillage.empty() && c.oldVillage != village) continue;
        province = c.newProvince;
        district = c.newDistrict;
        if (!c.oldTown.empty()) town = c.newTown;
        if (!c.oldVillage.empty()) village = c.newVillage;
    }
    place = {toUtf8(province), toUtf8(district), toUtf8(town), toUtf8(village)};
    if (const int id = exact()) return {id};

    std::vector<int> ids;
    // The space keeps the match to whole words: 남구 must not match 강남구. Several districts can come
    // out, and the caller asks them all.
    const std::string cityPrefix = place.district + " ", districtSuffix = " " + place.district;
    for (const auto& r : regions_) {
        if (r.province != place.province) continue;
        if (r.district.starts_with(cityPrefix) || r.district.ends_with(districtSuffix))
            ids.push_back(r.id);
    }
    return ids;
}

// Asks one region. A building row settles the answer even when it is ambiguous, so the ranges are
// reached just when the road or the number has no row.
TodayAnswer TodayStore::roadIn(int region, const RoadQuery& q) {
    const std::string road = toUtf8(q.road);
    auto& s = *st_;
    s.road.bind(1, region).bind(2, road);
    long long roadId = 0;
    if (s.road.step()) {
        roadId = s.road.integer(0);
        s.road.reset();
    }
    if (roadId) {
        s.roadKey.bind(1, roadId).bind(2, q.underground).bind(3, q.main).bind(4, q.sub);
        if (s.roadKey.step()) {
            const int code = static_cast<int>(s.roadKey.integer(0));
            s.roadKey.reset();
            if (code == 0) return {TodayStatus::ambiguous, TodaySource::building, 0, 0};
            return {TodayStatus::found, TodaySource::building, code,
                    buildingId(roadId, q.underground, q.main, q.sub)};
        }
    }
    // No building: the ranges, the number's own side (or that one address) before both sides.
    std::set<int> ownSide, bothSides;
    // Ranges are found by road name, not road id, so a road missing from the road table can still
    // have them. The sets merge repeats: two ranges with the same code are no ambiguity.
    s.roadRange.bind(1, region).bind(2, road).bind(3, q.underground);
    while (s.roadRange.step()) {
        const int sm = static_cast<int>(s.roadRange.integer(0)),
                  ss = static_cast<int>(s.roadRange.integer(1)),
                  em = static_cast<int>(s.roadRange.integer(2)),
                  es = static_cast<int>(s.roadRange.integer(3)),
                  kind = static_cast<int>(s.roadRange.integer(4)),
                  code = static_cast<int>(s.roadRange.integer(5));
        // Kind 0 is one number, and its end columns are not compared.
        if (kind == 0) {
            if (sm == q.main && ss == q.sub) ownSide.insert(code);
        } else if (inRange(q.main, q.sub, sm, ss, em, es)) {
            // Kind 3 covers both sides, kind 1 odd main numbers, and what is left counts as even.
            // For 9-3 a kind 1 range joins ownSide and a kind 2 range is dropped; the sub number
            // plays no part.
            if (kind == 3)
                bothSides.insert(code);
            else if ((q.main % 2 == 1) == (kind == 1))
                ownSide.insert(code);
        }
    }
    // With 6303 in ownSide and 6304 in bothSides the answer is 6303; two codes within the chosen
    // set are ambiguous.
    const std::set<int>& codes = ownSide.empty() ? bothSides : ownSide;
    if (codes.empty()) return {};
    if (codes.size() > 1) return {TodayStatus::ambiguous, TodaySource::roadRange, 0, 0};
    return {TodayStatus::found, TodaySource::roadRange, *codes.begin(), 0};
}

TodayAnswer TodayStore::road(const RoadQuery& q) {
    if (q.road.empty() || q.main <= 0) return {};
    // The township is passed so that regionsOf() can match place changes that name a town;
    // roadIn() does not use it.
    Place place{provinceKey(toUtf8(q.province)), toUtf8(q.district), toUtf8(q.township), {}};
    std::vector<TodayAnswer> answers;
    for (int region : regionsOf(place)) answers.push_back(roadIn(region, q));
    return combine(answers);
}

// Works in the order of roadIn(), but lots have no odd and even sides, so matching ranges weigh
// the same and two codes among them are ambiguous.
TodayAnswer TodayStore::lotAt(int region, const std::string& town, const std::string& village,
                              const LotQuery& q) {
    auto& s = *st_;
    s.place.bind(1, region).bind(2, town).bind(3, village);
    long long placeId = 0;
    if (s.place.step()) {
        placeId = s.place.integer(0);
        s.place.reset();
    }
    if (placeId) {
        s.lotKey.bind(1, placeId).bind(2, q.mountain).bind(3, q.main).bind(4, q.sub);
        if (s.lotKey.step()) {
            const int code = static_cast<int>(s.lotKey.integer(0));
            const long long road = s.lotKey.integer(1);
            // The columns are read before reset() ends the row. With road 0 the code is still
            // answered, but with building 0, so roadAddress() stays empty.
            const BuildingKey b{road, s.lotKey.integer(2) != 0,
                                static_cast<int>(s.lotKey.integer(3)),
                                static_cast<int>(s.lotKey.integer(4))};
            s.lotKey.reset();
            if (code == 0) return {TodayStatus::ambiguous, TodaySource::building, 0, 0};
            return {TodayStatus::found, TodaySource::building, code,
                    road ? buildingId(b.road, b.under, b.main, b.sub) : 0};
        }
    }
    std::set<int> codes;
    s.lotRange.bind(1, region).bind(2, town).bind(3, village).bind(4, q.mountain);
    while (s.lotRange.step()) {
        if (inRange(q.main, q.sub, static_cast<int>(s.lotRange.integer(0)),
                    static_cast<int>(s.lotRange.integer(1)),
                    static_cast<int>(s.lotRange.integer(2)),
                    static_cast<int>(s.lotRange.integer(3))))
            codes.insert(static_cast<int>(s.lotRange.integer(4)));
    }
    if (codes.empty()) return {};
    if (codes.size() > 1) return {TodayStatus::ambiguous, TodaySource::lotRange, 0, 0};
    return {TodayStatus::found, TodaySource::lotRange, *codes.begin(), 0};
}

TodayAnswer TodayStore::lot(const LotQuery& q) {
    if (q.town.empty() || q.main <= 0) return {};
    Place place{provinceKey(toUtf8(q.province)), toUtf8(q.district), toUtf8(q.town),
                toUtf8(q.village)};
    std::vector<TodayAnswer> answers;
    // regionsOf() runs once, before the first pass, so place already holds the names after place
    // changes; those in q may be outdated.
    for (int region : regionsOf(place))
        answers.push_back(lotAt(region, place.town, place.village, q));
    return combine(answers);
}

TodayAnswer TodayStore::building(const NameQuery& q) {
    if (q.name.empty()) return {};
    Place place{provinceKey(toUtf8(q.province)), toUtf8(q.district), toUtf8(q.town), {}};
    const std::string name = toUtf8(q.name);
    std::vector<TodayAnswer> answers;
    auto ask = [&](Statement& s) {
        for (int region : regionsOf(place)) {
            s.bind(1, region).bind(2, name);
            while (s.step()) {
                // Compared here and not in the SQL, because an empty town lets the name alone
                // decide.
                if (!place.town.empty() && s.text(0) != place.town) continue;
                const int code = static_cast<int>(s.integer(1));
                const long long road = s.integer(2);
                // Kept as an answer, not skipped: it makes combine() report ambiguity and stops
                // the second, case-blind search.
                if (code == 0)
                    answers.push_back({TodayStatus::ambiguous, TodaySource::buildingName, 0, 0});
                else
                    answers.push_back(
                        {TodayStatus::found, TodaySource::buildingName, code,
                         road ? buildingId(road, s.integer(3) != 0, s.integer(4), s.integer(5))
                              : 0});
            }
        }
    };
    ask(st_->name);
    // Latin letters in either case: the engine writes G-heim as G-HEIM. The exact spelling is
    // asked first, on the key; only a miss reads the district's names with ASCII case folded.
    if (answers.empty() && std::any_of(name.begin(), name.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        }))
        ask(st_->nameAnyCase);
    return combine(answers);
}

std::vector<Text> TodayStore::legalDongs(TextView province, TextView district, TextView adminDong) {
    Place place{provinceKey(toUtf8(province)), toUtf8(district), {}, {}};
    std::vector<Text> out;
    const std::string name = toUtf8(adminDong);
    for (int region : regionsOf(place)) {
        auto& s = st_->admin;
        s.bind(1, region).bind(2, name);
        while (s.step()) {
            std::string dong(s.text(0));
            if (!s.text(1).empty()) {
                dong += ' ';
                dong += s.text(1);
            }
            Text t = toText(dong);
            // A dong met again in another row or region is listed once, in first-seen order, which
            // a sorted set would lose.
            if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(std::move(t));
        }
    }
    return out;
}

Text TodayStore::roadAddress(const TodayAnswer& answer) {
    // Ambiguous and range answers carry building 0 and end here. The id holds a road row id, so it
    // belongs to the store that gave it.
    if (answer.status != TodayStatus::found || answer.building == 0) return {};
    const BuildingKey b = buildingKey(answer.building);
    auto& s = st_->building;
    s.bind(1, b.road).bind(2, b.under).bind(3, b.main).bind(4, b.sub);
    if (!s.step()) return {};
    // 시도 시군구 [읍면] 도로명 [지하] 본번[-부번] (법정동, 건물명): the dong is named in brackets
    // only in a dong, not in a township's village.
    std::string text(s.text(0));
    auto word = [&](std::string_view w) {
        text += ' ';
        text += w;
    };
    word(s.text(1));
    const std::string township(s.text(2));
    if (!township.empty()) word(township);
    word(s.text(3));
    if (b.under) word("지하");
    word(std::to_string(b.main));
    if (b.sub) {
        text += '-';
        text += std::to_string(b.sub);
    }
    std::vector<std::string> notes;
    // The dong is noted when there is neither township nor village, and the building's label
    // follows. Both are copied, because SQLite's column text does not outlive the reset() below.
    if (township.empty() && !s.text(4).empty() && s.text(5).empty()) notes.emplace_back(s.text(4));
    if (!s.text(6).empty()) notes.emplace_back(s.text(6));
    s.reset();
    if (!notes.empty()) {
        text += " (" + notes[0];
        for (std::size_t i = 1; i < notes.size(); ++i) text += ", " + notes[i];
        text += ")";
    }
    return toText(text);
}

}  // namespace mailora::today
