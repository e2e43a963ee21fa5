/*
 * Builds a complete new postcode store in a temporary file beside the current one and renames it
 * into place at the end, so a failure or a cancel before that leaves the current store as it was.
 * Each input is first opened to learn which province or range set it replaces. What is not
 * replaced is copied from the old store, and the files are then loaded one by one with ids that
 * continue after the copied ones. Building rows gather their keys in memory, where rows sharing a
 * key are folded into one, while range rows go straight into their table.
 */
#include "today/storeImport.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "base/failure.h"
#include "today/provinceKey.h"
#include "today/refusal.h"
#include "today/sqliteDb.h"
#include "today/storeSchema.h"
#include "today/storeVerify.h"

namespace mailora::today {
namespace {

// Counted in rows taken from one file: a file that yields 20000 rows is reported on at 8192 and
// 16384 while it is being read.
constexpr long progressEvery = 8192;

bool cancelled(const ImportOptions& o) {
    // Relaxed order is enough, since the flag stands alone and announces no other data. Without a
    // flag an import cannot be cancelled.
    return o.cancel && o.cancel->load(std::memory_order_relaxed);
}

// The temporary store beside the real one: created private (0600), removed unless committed.
class TemporaryStore {
  public:
    explicit TemporaryStore(const std::string& target) {
        // Turns "data/x" into "data/.x.XXXXXX". Staying in the target's own folder keeps both
        // files on one file system, which rename needs in order to replace the target in a single
        // step.
        std::string pattern = target;
        const auto slash = pattern.find_last_of('/');
        pattern.insert(slash == std::string::npos ? 0 : slash + 1, ".");
        pattern += ".XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkstemp writes the chosen name over the X's, hence the writable, null-terminated copy.
        // The descriptor is closed at once because SQLite opens the file by its path, and an empty
        // file is a valid new database to it.
        const int fd = ::mkstemp(name.data());
        if (fd < 0)
            throw Failure(failure::fileNotFound, "cannot create a temporary file beside " + target +
                                                     ": " + std::strerror(errno));
        ::close(fd);
        path_ = name.data();
    }
    ~TemporaryStore() {
        if (!committed_) removeAll();
    }
    const std::string& path() const { return path_; }
    void removeAll() {
        // The empty suffix is the store itself; the others are the side files SQLite may leave
        // beside it. Unlinking one that does not exist does no harm.
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            ::unlink((path_ + suffix).c_str());
    }
    // Flushes the file and renames it over target, then flushes the folder.
    void commit(const std::string& target) {
        // The connection runs with synchronous=OFF, so this fsync is what puts the pages on disk.
        // It has to come before the rename, or a power cut could leave the target's name on a file
        // with missing content.
        const int fd = ::open(path_.c_str(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0) {
            if (fd >= 0) ::close(fd);
            throw Failure(failure::fileNotFound, "the postcode store cannot be written: " +
                                                     std::string(std::strerror(errno)));
        }
        ::close(fd);
        if (::rename(path_.c_str(), target.c_str()) != 0)
            throw Failure(failure::fileNotFound,
                          "cannot replace " + target + ": " + std::strerror(errno));
        // From here the temporary name no longer exists and the destructor must leave things
        // alone. The folder flush below makes the rename itself durable; if the folder cannot be
        // opened, the import still counts as done.
        committed_ = true;
        const auto slash = target.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }

  private:
    std::string path_;
    bool committed_ = false;
};

std::string key2(std::int64_t a, std::string_view b) {
    // The separator keeps the two parts apart: without it, 1 with "2x" and 12 with "x" would both
    // give "12x".
    std::string k = std::to_string(a);
    k += '\x1f';
    k += b;
    return k;
}

struct RoadEntry {
    int road, main, sub, code, place, label;
    bool under;
    auto key() const { return std::tuple(road, under, main, sub); }
};
// key() is the lot that is looked up, building() the road address standing on it. One lot can
// carry several buildings, so rows may agree on the first and differ in the second.
struct LotEntry {
    int place, main, sub, code, road, roadMain, roadSub;
    bool san, under;
    auto key() const { return std::tuple(place, san, main, sub); }
    auto building() const { return std::tuple(road, under, roadMain, roadSub); }
};
// The town is part of the key, so the same building name in two towns of a district makes two
// entries and not an ambiguous one. The views are good only while the BuildingKeys holding their
// strings lives.
struct NameEntry {
    int region;
    std::string_view name, town;  // interned in the province's strings
    int code, road, main, sub;
    bool under;
    auto key() const { return std::tuple(region, name, town); }
    auto building() const { return std::tuple(road, under, main, sub); }
};
// Carries no code: one administrative dong may belong to several places, and each pair is kept
// once.
struct AdminEntry {
    int region;
    std::string_view name;
    int place;
    auto key() const { return std::tuple(region, name, place); }
    bool operator==(const AdminEntry& o) const { return key() == o.key(); }
};

// What a province's building file gives the store's key tables, gathered before they are
// written, so that a key with two codes is found first.
struct BuildingKeys {
    std::unordered_set<std::string> strings;  // names the entries point into (stable nodes)
    std::vector<RoadEntry> roads;
    std::vector<LotEntry> lots;
    std::vector<NameEntry> names;
    std::vector<AdminEntry> admins;
    long roadCount = 0;
};

// Sorts entries by key and folds each key's rows into one: differing codes give code 0.
template <typename E, typename Fold>
std::size_t foldByKey(std::vector<E>& v, Fold fold) {
    std::sort(v.begin(), v.end(), [](const E& a, const E& b) { return a.key() < b.key(); });
    // out never passes i, so writing the merged entries back into the same vector cannot overwrite
    // one that is still to be read.
    std::size_t out = 0, ambiguous = 0;
    for (std::size_t i = 0; i < v.size();) {
        std::size_t j = i + 1;
        // The run is compared with v[i], which stays unchanged, while the fold works on a copy.
        // Three rows of one key with codes 6001, 6001 and 6002 leave one entry with code 0,
        // counted once as ambiguous.
        E merged = v[i];
        for (; j < v.size() && v[j].key() == v[i].key(); ++j) fold(merged, v[j]);
        if (merged.code == 0) ++ambiguous;
        v[out++] = merged;
        i = j;
    }
    v.resize(out);
    return ambiguous;
}

class Builder {
  public:
    // Keeps a reference to options, which must outlive the Builder.
    Builder(const std::string& path, const ImportOptions& options)
        : db_(path, false), options_(options) {
        // Journal and syncing are off for speed. That gives up rollback and crash recovery, which
        // is acceptable only because a failed import throws the whole file away. page_size has to
        // be set before the first table is created, and the negative cache_size is in KiB, so the
        // cache is 128 MiB.
        db_.exec(
            "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE;"
            "PRAGMA page_size=4096; PRAGMA cache_size=-131072; PRAGMA temp_store=FILE;");
        db_.exec(storeTables);
        // SQLite calls the handler about every 10000 steps of its virtual machine. A non-zero
        // result interrupts the running statement, so a long copy or index build can be cancelled
        // as well; it surfaces as a Failure, which importIntoStore turns into Cancelled.
        if (options_.cancel)
            sqlite3_progress_handler(
                db_.handle(), 10000,
                [](void* flag) -> int {
                    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
                },
                const_cast<std::atomic<bool>*>(options_.cancel));
    }

    Database& db() { return db_; }

    // Copies from the old store what this import does not replace, with ids unchanged so that
    // references between the tables still hold. It must run before loadIds, which starts the new
    // ids after the copied ones.
    void carryOver(const std::string& oldPath, const std::set<std::string>& replaced) {
        Statement(db_, "ATTACH DATABASE ?1 AS old").runWith(oldPath);
        db_.exec("CREATE TEMP TABLE replaced(name TEXT PRIMARY KEY)");
        Statement add(db_, "INSERT INTO replaced VALUES(?1)");
        for (const auto& name : replaced) add.runWith(name);
        db_.exec("BEGIN");
        // The order matters: roadKey and lotKey are filtered by the ids already copied into the
        // new road and place tables, so those come first. Regions are copied whole, because the
        // range tables refer to them whichever provinces are replaced.
        db_.exec(R"SQL(
INSERT INTO source SELECT * FROM old.source WHERE name NOT IN (SELECT name FROM replaced);
INSERT INTO region SELECT * FROM old.region;
INSERT INTO road SELECT * FROM old.road WHERE province NOT IN (SELECT name FROM replaced);
INSERT INTO place SELECT * FROM old.place WHERE province NOT IN (SELECT name FROM replaced);
INSERT INTO label SELECT * FROM old.label WHERE province NOT IN (SELECT name FROM replaced);
INSERT INTO roadKey SELECT * FROM old.roadKey WHERE road IN (SELECT id FROM main.road);
INSERT INTO lotKey SELECT * FROM old.lotKey WHERE place IN (SELECT id FROM main.place);
INSERT INTO nameKey SELECT * FROM old.nameKey WHERE province NOT IN (SELECT name FROM replaced);
INSERT INTO adminDong SELECT * FROM old.adminDong WHERE province NOT IN (SELECT name FROM replaced);
)SQL");
        // Each range table comes from a single source, so it is carried over whole or not at all.
        if (!replaced.count(roadRangeSourceName))
            db_.exec("INSERT INTO roadRange SELECT * FROM old.roadRange");
        if (!replaced.count(lotRangeSourceName))
            db_.exec("INSERT INTO lotRange SELECT * FROM old.lotRange");
        db_.exec("COMMIT");
        // SQLite refuses to detach inside a transaction, so the COMMIT has to come first.
        db_.exec("DETACH DATABASE old");
    }

    // Fills the region map and sets the next free ids from what the store holds. With nothing
    // carried over, they all start at 1.
    void loadIds() {
        Statement regions(db_, "SELECT id, province, district FROM region");
        while (regions.step()) {
            const int id = static_cast<int>(regions.integer(0));
            regions_[std::string(regions.text(1)) + '\x1f' + std::string(regions.text(2))] = id;
            nextRegion_ = std::max(nextRegion_, id + 1);
        }
        // With a largest id of 1200 the next is 1201; an empty table gives 0 and so 1. Id 0 is
        // therefore never handed out, which lets 0 stand for "no label" and "no single road" in
        // the key tables.
        auto maxId = [&](const char* sql) {
            Statement s(db_, sql);
            const int v = s.step() ? static_cast<int>(s.integer(0)) : 0;
            s.reset();
            return v + 1;
        };
        nextRoad_ = maxId("SELECT coalesce(max(id), 0) FROM road");
        nextPlace_ = maxId("SELECT coalesce(max(id), 0) FROM place");
        nextLabel_ = maxId("SELECT coalesce(max(id), 0) FROM label");
    }

    // Finds the id of a province key and district, or gives out the next one and inserts the row.
    // The map outlives a single file, so building and range files share the same region ids.
    // provinceName is stored only when the pair is new, so the first spelling met stays.
    int region(const std::string& pkey, std::string_view provinceName, std::string_view district) {
        const std::string k = pkey + '\x1f' + std::string(district);
        auto [it, fresh] = regions_.try_emplace(k, nextRegion_);
        if (fresh) {
            ++nextRegion_;
            // Prepared on first use and kept for later rows. insertRegion_ is declared after db_,
            // so it is finalized before the connection closes.
            if (!insertRegion_)
                insertRegion_ = Statement(db_, "INSERT INTO region VALUES(?1, ?2, ?3, ?4)");
            insertRegion_.runWith(it->second, pkey, provinceName, district);
        }
        return it->second;
    }

    SourceRecord buildings(AddressFileReader& reader, ImportSummary& summary,
                           ImportProgress& progress);
    // The rows into the road, place and label tables and the keys; a province's rows only.
    void readBuildings(AddressFileReader& reader, ImportProgress& progress, SourceRecord& source,
                       BuildingKeys& keys);
    // Keys that rows give different codes keep code 0 (answered N), counted in the summary.
    static void foldAmbiguous(BuildingKeys& keys, ImportSummary& summary);
    void writeKeys(const BuildingKeys& keys, const std::string& pkey);
    SourceRecord roadRanges(AddressFileReader& reader, ImportProgress& progress);
    SourceRecord lotRanges(AddressFileReader& reader, ImportProgress& progress);
    // One range file into its table: the region, then what bindRow binds from the row.
    template <typename Row, typename Bind>
    SourceRecord ranges(AddressFileReader& reader, ImportProgress& progress, SourceKind kind,
                        std::string_view name, const char* insert, Bind bindRow);

    // Called once per row, but looks at the flag and reports only when the caller's counter
    // reaches progressEvery. sinceTick belongs to the loop of one file, so the count starts again
    // with each.
    void tick(const AddressFileReader& reader, ImportProgress& progress, long& sinceTick) {
        if (++sinceTick < progressEvery) return;
        sinceTick = 0;
        if (cancelled(options_)) throw Cancelled();
        progress.rows = reader.rowsRead();
        if (options_.progress) options_.progress(progress);
    }

    // Called twice for a file: by the load itself, before issue, file name and size are known, and
    // again by importIntoStore once they are. OR REPLACE is there so that the second record can
    // take the first one's place.
    void recordSource(const SourceRecord& s) {
        Statement(db_, "INSERT OR REPLACE INTO source VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
            .runWith(s.name, s.kind, s.provinceName, s.issue, s.file,
                     static_cast<std::int64_t>(s.size), s.rows,
                     s.kind == buildingSource ? s.rows : 0, s.roads);
    }

  private:
    Database db_;
    const ImportOptions& options_;
    std::unordered_map<std::string, int> regions_;
    int nextRegion_ = 1, nextRoad_ = 1, nextPlace_ = 1, nextLabel_ = 1;
    Statement insertRegion_;
};

// Loads one province in a single transaction. The key tables can be written only after the last
// row, since any later row may give a known key a different code. source.name is empty until
// readBuildings has seen a row, so writeKeys depends on that order too.
SourceRecord Builder::buildings(AddressFileReader& reader, ImportSummary& summary,
                                ImportProgress& progress) {
    SourceRecord source;
    source.kind = buildingSource;
    BuildingKeys keys;
    db_.exec("BEGIN");
    readBuildings(reader, progress, source, keys);
    foldAmbiguous(keys, summary);
    writeKeys(keys, source.name);
    source.rows = reader.rowsRead();
    source.roads = keys.roadCount;
    recordSource(source);
    db_.exec("COMMIT");
    return source;
}

void Builder::readBuildings(AddressFileReader& reader, ImportProgress& progress,
                            SourceRecord& source, BuildingKeys& keys) {
    std::unordered_map<std::string, int> roads, places, labels;
    // row is refilled by each next(), so names that must last until writeKeys are copied into the
    // set. Repeated names share one copy, and a rehash does not move the set's elements.
    auto intern = [&](std::string_view s) -> std::string_view {
        return *keys.strings.emplace(s).first;
    };
    auto& roadKeys = keys.roads;
    auto& lotKeys = keys.lots;
    auto& names = keys.names;
    auto& admins = keys.admins;
    std::string pkey;
    Statement addRoad(db_, "INSERT INTO road VALUES(?1, ?2, ?3, ?4, ?5)");
    Statement addPlace(db_, "INSERT INTO place VALUES(?1, ?2, ?3, ?4, ?5)");
    Statement addLabel(db_, "INSERT INTO label VALUES(?1, ?2, ?3)");

    BuildingRow row;
    long sinceTick = 0;
    int lastRegion = 0;
    // A value no district is expected to have, so the first row always looks up its region, even
    // when its district is empty. Later rows of the same district reuse lastRegion without
    // building a key.
    std::string lastDistrict = "\x01";
    while (reader.next(row)) {
        if (pkey.empty()) {
            pkey = provinceKey(row.province);
            source.name = pkey;
            source.provinceName = std::string(row.province);
            progress.province = source.provinceName;
        } else if (provinceKey(row.province) != pkey) {
            // The province decides which old rows were left out of the copy. A row of another
            // province would be added beside that province's carried-over rows.
            throw refusalAt(
                reader.file().displayName(), reader.lineNumber(),
                "한 파일에 다른 시도(" + std::string(row.province) + ")의 줄이 있습니다");
        }
        if (row.district != lastDistrict) {
            lastDistrict = std::string(row.district);
            lastRegion = region(pkey, row.province, row.district);
        }
        const int regionId = lastRegion;
        // The dong where the row has one, else the township; places and building names are both
        // filed under it.
        const std::string_view town = row.dong.empty() ? row.township : row.dong;

        // A road is one name within one region. nextRoad_ moves on only when the name is new, and
        // the township stored with the road is that of its first row.
        auto [roadIt, newRoad] = roads.try_emplace(key2(regionId, row.road), nextRoad_);
        if (newRoad) {
            addRoad.runWith(nextRoad_, pkey, regionId, row.road, row.township);
            ++nextRoad_;
        }
        std::string placeKey = key2(regionId, town);
        placeKey += '\x1f';
        placeKey += row.village;
        auto [placeIt, newPlace] = places.try_emplace(placeKey, nextPlace_);
        if (newPlace) {
            addPlace.runWith(nextPlace_, pkey, regionId, town, row.village);
            ++nextPlace_;
        }
        // Stays 0 for a building without a name. Labels are shared across the province: two
        // buildings of the same name in different districts get one label id.
        int labelId = 0;
        if (!row.buildingName.empty()) {
            auto [labelIt, newLabel] =
                labels.try_emplace(std::string(row.buildingName), nextLabel_);
            if (newLabel) {
                addLabel.runWith(nextLabel_, pkey, row.buildingName);
                ++nextLabel_;
            }
            labelId = labelIt->second;
        }
        const int roadId = roadIt->second, placeId = placeIt->second;
        roadKeys.push_back(
            {roadId, row.main, row.sub, row.code, placeId, labelId, row.underground});
        // One row feeds both directions: the road key leads to the place, the lot key back to the
        // road address.
        lotKeys.push_back({placeId, row.lotMain, row.lotSub, row.code, roadId, row.main, row.sub,
                           row.mountain, row.underground});
        const std::string_view townName = intern(town);
        // A building can be found by either of its names. If both are the same, the two equal
        // entries fold into one without becoming ambiguous.
        for (std::string_view name : {row.buildingName, row.bulkName})
            if (!name.empty())
                names.push_back({regionId, intern(name), townName, row.code, roadId, row.main,
                                 row.sub, row.underground});
        if (!row.adminDong.empty()) admins.push_back({regionId, intern(row.adminDong), placeId});
        tick(reader, progress, sinceTick);
    }
    // No row at all means no province key, so there is nothing the file could replace.
    if (pkey.empty()) throw refusalAt(reader.file().displayName(), 0, "건물 자료 줄이 없습니다");
    keys.roadCount = static_cast<long>(roads.size());
}

// Works on the keys of one file. That is enough, because importIntoStore refuses a second file for
// the same province, so no key can recur in a later one. Only the road and lot counts reach the
// summary.
void Builder::foldAmbiguous(BuildingKeys& keys, ImportSummary& summary) {
    auto& roadKeys = keys.roads;
    auto& lotKeys = keys.lots;
    auto& names = keys.names;
    auto& admins = keys.admins;
    summary.ambiguousRoadKeys +=
        static_cast<long>(foldByKey(roadKeys, [](RoadEntry& m, const RoadEntry& e) {
            if (m.code != e.code) m.code = 0;
        }));
    summary.ambiguousLotKeys +=
        static_cast<long>(foldByKey(lotKeys, [](LotEntry& m, const LotEntry& e) {
            if (m.code != e.code) m.code = 0;
            // The code and the building are judged apart: a lot with two buildings that share code
            // 6001 keeps the code but gets road 0, as no single road address fits it. Once road is
            // 0 it differs from every real building, so further rows leave it at 0.
            if (m.building() != e.building()) m.road = 0;
        }));
    foldByKey(names, [](NameEntry& m, const NameEntry& e) {
        if (m.code != e.code) m.code = 0;
        if (m.building() != e.building()) m.road = 0;
    });
    std::sort(admins.begin(), admins.end(),
              [](const AdminEntry& a, const AdminEntry& b) { return a.key() < b.key(); });
    // unique drops only neighbours that are equal, so it needs the sort above.
    admins.erase(std::unique(admins.begin(), admins.end()), admins.end());
}

void Builder::writeKeys(const BuildingKeys& keys, const std::string& pkey) {
    const auto& roadKeys = keys.roads;
    const auto& lotKeys = keys.lots;
    const auto& names = keys.names;
    const auto& admins = keys.admins;
    Statement addRoadKey(db_, "INSERT INTO roadKey VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    for (const auto& e : roadKeys)
        addRoadKey.runWith(e.road, e.under, e.main, e.sub, e.code, e.place, e.label);
    // Looked at between the large tables, since no tick runs while keys are written.
    if (cancelled(options_)) throw Cancelled();
    Statement addLotKey(db_, "INSERT INTO lotKey VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (const auto& e : lotKeys)
        addLotKey.runWith(e.place, e.san, e.main, e.sub, e.code, e.road, e.under, e.roadMain,
                          e.roadSub);
    if (cancelled(options_)) throw Cancelled();
    Statement addName(db_, "INSERT INTO nameKey VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (const auto& e : names)
        addName.runWith(e.region, e.name, e.town, e.code, e.road, e.under, e.main, e.sub, pkey);
    Statement addAdmin(db_, "INSERT INTO adminDong VALUES(?1, ?2, ?3, ?4)");
    for (const auto& e : admins) addAdmin.runWith(e.region, e.name, e.place, pkey);
}

template <typename Row, typename Bind>
SourceRecord Builder::ranges(AddressFileReader& reader, ImportProgress& progress, SourceKind kind,
                             std::string_view name, const char* insert, Bind bindRow) {
    // The load shared by both range kinds, in one transaction. A throw on the way leaves the
    // transaction open, which does no harm because the temporary store is then discarded.
    SourceRecord source;
    source.kind = kind;
    source.name = std::string(name);
    db_.exec("BEGIN");
    Statement add(db_, insert);
    Row row;
    long sinceTick = 0;
    while (reader.next(row)) {
        const int regionId = region(provinceKey(row.province), row.province, row.district);
        // bindRow has to bind every parameter from ?2 on, for each row: values survive the reset
        // in run(), so one left out would repeat the previous row's.
        bindRow(add.bind(1, regionId), row).run();
        tick(reader, progress, sinceTick);
    }
    source.rows = reader.rowsRead();
    recordSource(source);
    db_.exec("COMMIT");
    return source;
}

SourceRecord Builder::roadRanges(AddressFileReader& reader, ImportProgress& progress) {
    return ranges<RoadRangeRow>(reader, progress, roadRangeSource, roadRangeSourceName,
                                "INSERT INTO roadRange VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                                [](Statement& add, const RoadRangeRow& row) -> Statement& {
                                    // The calls chain because bind returns the statement; the
                                    // numbers follow the order of the columns in the INSERT.
                                    return add.bind(2, row.road)
                                        .bind(3, row.underground)
                                        .bind(4, row.startMain)
                                        .bind(5, row.startSub)
                                        .bind(6, row.endMain)
                                        .bind(7, row.endSub)
                                        .bind(8, row.kind)
                                        .bind(9, row.code);
                                });
}

SourceRecord Builder::lotRanges(AddressFileReader& reader, ImportProgress& progress) {
    return ranges<LotRangeRow>(reader, progress, lotRangeSource, lotRangeSourceName,
                               "INSERT INTO lotRange VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                               [](Statement& add, const LotRangeRow& row) -> Statement& {
                                   return add.bind(2, row.town)
                                       .bind(3, row.village)
                                       .bind(4, row.mountain)
                                       .bind(5, row.startMain)
                                       .bind(6, row.startSub)
                                       .bind(7, row.endMain)
                                       .bind(8, row.endSub)
                                       .bind(9, row.code);
                               });
}

// What a file replaces in the store: its province key, or the range kind's name.
std::string replacedName(AddressFileReader& reader) {
    // The result is compared with the source names and province columns of the old store, so it
    // must match what readBuildings and ranges store there.
    switch (reader.kind()) {
        case FileKind::roadRanges:
            return roadRangeSourceName;
        case FileKind::lotRanges:
            return lotRangeSourceName;
        case FileKind::buildings:
            break;
    }
    // Reads only the first row, which uses it up; the load therefore needs a fresh reader. A later
    // row of another province is caught in readBuildings.
    BuildingRow row;
    if (!reader.next(row))
        throw refusalAt(reader.file().displayName(), 0, "건물 자료 줄이 없습니다");
    return provinceKey(row.province);
}

}  // namespace

std::string storePath(const std::string& dataFolder) {
    return (dataFolder.empty() ? std::string(".") : dataFolder) + "/" + storeFileName;
}

// Returns the first run of exactly eight digits that reads as a day from 2015 to 2099, or 0.
// "a_20240105.zip" gives 20240105, while "a_2024010512.zip" gives 0 because its run has ten
// digits.
int issueDateInName(const std::string& name) {
    for (std::size_t i = 0; i + 8 <= name.size(); ++i) {
        // Skips a start in the middle of a longer number; the check after the eight digits does
        // the same for its end.
        if (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) continue;
        if (!std::all_of(name.begin() + static_cast<long>(i),
                         name.begin() + static_cast<long>(i + 8),
                         [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (i + 8 < name.size() && std::isdigit(static_cast<unsigned char>(name[i + 8]))) continue;
        const int v = std::atoi(name.substr(i, 8).c_str());
        // For 20240105, v / 100 is 202401 and its last two digits give month 1; v % 100 gives day
        // 5.
        const int month = v / 100 % 100, day = v % 100;
        if (v >= 20150101 && v < 21000101 && month >= 1 && month <= 12 && day >= 1 && day <= 31)
            return v;
    }
    return 0;
}

ImportSummary importIntoStore(const std::string& dataFolder, const std::vector<std::string>& paths,
                              const ImportOptions& options) {
    // Every input is listed and its kind and province told before anything is written.
    std::vector<InputFile> files;
    for (const auto& path : paths) {
        auto listed = listInputFiles(path);
        files.insert(files.end(), listed.begin(), listed.end());
    }
    std::set<std::string> replaced;
    for (const auto& file : files) {
        AddressFileReader peek(file);
        const std::string name = replacedName(peek);
        // Two files for one province or range kind would both add rows under the same name, so the
        // second is refused while nothing has been written yet.
        if (!replaced.insert(name).second)
            throw refusalAt(file.displayName(), 0,
                            "같은 자료(" + name + ")의 파일이 두 번 주어졌습니다");
    }
    if (cancelled(options)) throw Cancelled();

    const std::string folder = dataFolder.empty() ? std::string(".") : dataFolder;
    // The folder with its parents: a new account has no ~/.local/share yet.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1))
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    // Failures on the parent folders are passed over, as most of them exist already; this last
    // mkdir shows whether the folder can be had. Finding it already there is fine.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw Failure(failure::fileNotFound,
                      "cannot create the data folder " + folder + ": " + std::strerror(errno));
    const std::string target = storePath(dataFolder);
    const bool hasOld = ::access(target.c_str(), F_OK) == 0;
    // Done before a temporary file exists and before any old row is copied, so a problem found
    // here costs nothing.
    if (hasOld) verifyStoreFile(target);

    // Declared outside the try block so that it outlives the Builder. On a throw the connection
    // closes first, and then the destructor removes the file.
    TemporaryStore temporary(target);
    ImportSummary summary;
    try {
        Builder builder(temporary.path(), options);
        if (hasOld) builder.carryOver(target, replaced);
        // Needed without an old store too, where it finds empty tables.
        builder.loadIds();

        ImportProgress progress;
        progress.fileCount = static_cast<int>(files.size());
        for (const auto& file : files) {
            AddressFileReader reader(file);
            progress.file = file.displayName();
            progress.province.clear();
            progress.rows = 0;
            SourceRecord source;
            // Looks for a date in the entry's own name and in the whole path and takes the later.
            // An undated entry inside 20240105.zip gets 20240105; 0 means neither has one.
            const int issueFromName =
                std::max(issueDateInName(file.baseName()), issueDateInName(file.path));
            auto withIssue = [&](SourceRecord s) {
                // Without a date in the names, the modification day stands in and the record is
                // marked as such. If that is unknown too, the issue stays 0.
                s.issue = issueFromName ? issueFromName : file.mtimeDate;
                s.issueFromFileTime = !issueFromName && file.mtimeDate > 0;
                s.file = file.displayName();
                s.size = file.size;
                return s;
            };
            if (reader.kind() == FileKind::buildings) {
                source = builder.buildings(reader, summary, progress);
                summary.buildings += source.rows;
                summary.roads += source.roads;
            } else if (reader.kind() == FileKind::roadRanges) {
                source = builder.roadRanges(reader, progress);
                summary.roadRanges += source.rows;
            } else {
                source = builder.lotRanges(reader, progress);
                summary.lotRanges += source.rows;
            }
            source = withIssue(source);
            // Writes the record again, now with issue, file and size. It runs outside the load's
            // transaction and so commits by itself.
            builder.recordSource(source);
            summary.imported.push_back(source);
            summary.rowsSkipped += reader.rowsSkipped();
            for (const auto& [why, n] : reader.skips()) summary.skips[why] += n;
            progress.rows = reader.rowsRead();
            progress.totalRows += reader.rowsRead();
            ++progress.filesDone;
            // True for this one report only, so the listener can tell a finished file from a
            // report in mid-file.
            progress.fileDone = true;
            if (options.progress) options.progress(progress);
            progress.fileDone = false;
            if (cancelled(options)) throw Cancelled();
        }
        // Runs after all rows are in, so the inserts do not have to keep these indexes up to date.
        builder.db().exec(storeIndexes);
        Statement(builder.db(), "INSERT OR REPLACE INTO meta VALUES('schema', ?1)")
            .runWith(storeSchemaVersion);
        {
            Statement count(builder.db(), "SELECT count(*) FROM source WHERE kind = 0");
            summary.provincesInStore = count.step() ? static_cast<int>(count.integer(0)) : 0;
            count.reset();
        }
        builder.db().exec("PRAGMA journal_mode=DELETE");
        // quick_check gives a single row "ok" when it finds nothing, else rows that describe the
        // damage; the first of them goes into the message.
        Statement check(builder.db(), "PRAGMA quick_check");
        const std::string verdict = check.step() ? std::string(check.text(0)) : std::string();
        check.reset();
        if (verdict != "ok")
            throw Failure(failure::badFileFormat,
                          "the new postcode store failed its check: " + verdict);
        if (cancelled(options)) throw Cancelled();
    } catch (const Failure&) {
        // A cancel that interrupts a running statement arrives here as a Failure, so the flag
        // decides which of the two the caller sees.
        if (cancelled(options)) throw Cancelled();
        throw;
    }
    // By now the Builder is gone and its connection closed, so the file is complete when it is
    // flushed and renamed.
    temporary.commit(target);
    return summary;
}

}  // namespace mailora::today
