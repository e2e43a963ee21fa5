#pragma once
// Today's 5-digit postcodes as the store answers them, for every front end: a road-name address,
// a lot-number address, a building or bulk-delivery name with its town, an administrative dong
// read as its legal dongs. Queries take the address already split into its parts (engine text);
// older place names (인천 남구, 강원도, 부천시 원미구) are read into the names of the province's
// file through the place-change table. A key that the file gives two codes is ambiguous: answered,
// but never with a code. UI-free; one object serves one thread.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "today/storeImport.h"

namespace mailora::today {

class Database;

// 시도 시군구 [읍면] 도로명 [지하] 본번[-부번]
struct RoadQuery {
    Text province;  // 서울특별시 or 서울; may be empty when the district names one place
    Text district;  // 강남구, 수원시 장안구 (or 수원시 with the district left to the store)
    Text township;  // 읍면; optional, not needed to find the road
    Text road;      // 개포로17길
    bool underground = false;
    int main = 0, sub = 0;
};

// 시도 시군구 법정동 (or 읍면 + 리) [산] 본번[-부번]
struct LotQuery {
    Text province, district;
    Text town;     // 법정동 or 읍면
    Text village;  // 리; empty in a dong
    bool mountain = false;
    int main = 0, sub = 0;
};

// A building (시군구용건물명) or bulk-delivery (다량배달처명) name with its town.
struct NameQuery {
    Text province, district;
    Text town;  // 법정동 or 읍면; empty: the name alone decides within the district
    Text name;
};

enum class TodayStatus { found, ambiguous, notFound };
enum class TodaySource { building, roadRange, lotRange, buildingName };

struct TodayAnswer {
    TodayStatus status = TodayStatus::notFound;
    TodaySource source = TodaySource::building;
    int code = 0;  // 6303 for 06303; 0 unless found
    // The one building answered, for roadAddress(); 0 when the answer is not one building.
    long long building = 0;

    explicit operator bool() const { return status == TodayStatus::found; }
    // "06303"; empty unless found.
    std::string codeText() const;
    // "06303", "N" (ambiguous) or "" (not found), as a column of a tool's output.
    std::string column() const;
};

// A building, or a range, of a road or a town: what the candidates of an address the store did
// not decide list.
struct TodayListing {
    TodaySource source = TodaySource::building;  // building, roadRange or lotRange
    Text place;  // 서울특별시 강남구 개포로17길, 서울특별시 강남구 개포동, 경기도 양평군 양평읍
                 // 양근리
    bool basement = false;        // 지하 before a road number, 산 before a lot
    int main = 0, sub = 0;        // the number; a range's first
    int endMain = 0, endSub = 0;  // a range's last; a building's own number again
    int side = 0;  // a road range's 범위종류: 0 one number, 1 odd, 2 even, 3 both
    int code = 0;  // 0: rows of the file give the key different codes
};

class TodayStore {
  public:
    // The store of a data folder; null when there is none. Throws Failure when it is damaged or
    // of another version.
    static std::unique_ptr<TodayStore> open(const std::string& dataFolder);
    static std::unique_ptr<TodayStore> openFile(const std::string& path);
    ~TodayStore();
    TodayStore(const TodayStore&) = delete;
    TodayStore& operator=(const TodayStore&) = delete;

    // Every source in the store: the provinces' building files and the range files.
    const std::vector<SourceRecord>& sources() const { return sources_; }
    int provinceCount() const;
    // The newest issue date of the building files (YYYYMMDD), 0 when there are none.
    int issueDate() const;

    // A building's code by its road-name address; a number with no building takes the road
    // ranges (the number's own side, then both sides).
    TodayAnswer road(const RoadQuery& q);
    // A building's code by its lot address; a lot with no building takes the lot ranges.
    TodayAnswer lot(const LotQuery& q);
    TodayAnswer building(const NameQuery& q);
    // The legal dongs (법정동, or 읍면 + 리 as "읍면 리") the buildings of an administrative dong
    // carry, in the store's order.
    std::vector<Text> legalDongs(TextView province, TextView district, TextView adminDong);

    // The answered building's road-name address as Korea Post writes it:
    // "서울특별시 강남구 개포로17길 9-3 (개포동, G-heim)"; empty unless the answer is one building.
    Text roadAddress(const TodayAnswer& answer);

    // The buildings of a road (q.main and q.sub not read), then its road ranges, in number order,
    // at most limit rows.
    std::vector<TodayListing> roadListing(const RoadQuery& q, int limit);
    // The numbered lots of a town (its village only, when q.village names one), then its lot
    // ranges, at most limit rows.
    std::vector<TodayListing> townListing(const LotQuery& q, int limit);

    // A whole address line ("서울 강남구 개포로17길 9-3", "서울특별시 강남구 개포동 1245-5"):
    // split with the engine's clean-up, then read as a road, a lot or a named building.
    TodayAnswer line(TextView address);

  private:
    explicit TodayStore(std::unique_ptr<Database> db);
    struct Place {
        std::string province;  // key (서울)
        std::string district, town, village;
    };
    struct Statements;
    std::vector<int> regionsOf(Place& place);
    TodayAnswer roadIn(int region, const RoadQuery& q);
    TodayAnswer lotAt(int region, const std::string& town, const std::string& village,
                      const LotQuery& q);

    std::unique_ptr<Database> db_;
    std::unique_ptr<Statements> st_;
    struct ListingStatements;
    // Prepared on the first listing (shared: made and ended in the listing's own source file).
    std::shared_ptr<ListingStatements> listing_;
    Text placeText(int region, std::initializer_list<std::string_view> words) const;
    std::vector<SourceRecord> sources_;
    struct Region {
        int id;
        std::string province, provinceName, district;
    };
    std::vector<Region> regions_;
};

}  // namespace mailora::today
