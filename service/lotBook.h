#pragma once
// Lot-number postcodes from a postcode book, read as a postal clerk reads it: the lot-range field
// of the place's records, then those of the administrative dongs that share the legal dong's stem,
// the buildings a request names, and the place's general record.

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/lotRange.h"
#include "engine/postcodeBook.h"
#include "engine/rules/readBookNames.h"

namespace mailora {

// A lot request's place and lot; empty province, district or town fields match any.
struct LotQuery {
    Text province;
    Text district;  // the record's 시군구 field, or a whole word of it ("덕양구")
    Text town;
    Text village;
    Text mainNumber;  // without 산
    Text subNumber;
    bool mountain = false;
    Text building;  // a building name, or empty
};

class LotBook {
  public:
    explicit LotBook(const PostcodeBook& book);

    // The postcode of the first record, in book order, that fits, trying in turn: a building of
    // the town (then of its sibling dongs) whose name holds the requested building; a range of
    // the town covering the lot (one that names sub-numbers first); likewise a range of a sibling
    // dong (쌍문동 → 쌍문1동 … 쌍문4동; for a stem of two characters or more also the dongs that
    // begin with it, 작전동 → 작전서운동); for a lot without a sub-number, a range of the town,
    // then of a sibling, whose main numbers hold it; the town's general record (for a village the
    // book does not list, the town's own); a sibling's general record. Empty when nothing fits, or
    // when the request names no district and the book files the place in several. A place named
    // as it is named since the book's data date is read in the book's name first.
    Text postcodeOf(const LotQuery& query) const;

    // The query with its place in the names the book files it under.
    LotQuery inBookNames(const LotQuery& query) const;
    // Whether the book files the place (its district as a request may write it).
    bool files(const PlaceName& place) const;

  private:
    struct Record {
        Text postcode;
        Text province;
        Text district;
        Text town;
        Text village;
        Text building;
        std::optional<LotRange> range;  // the lot-range field; a box record has none
        bool general = false;           // no range and no building
    };

    bool placeMatches(const Record& r, const LotQuery& q, bool anyVillage = false) const;
    // Whether the records at positions that fit the query's province lie in several districts.
    bool spansDistricts(const std::vector<int>& positions, const LotQuery& q) const;
    // The district of the first record at positions that fits the query's province.
    Text soleDistrictOf(const std::vector<int>& positions, const LotQuery& q) const;
    // Record positions of the dongs that share the town's stem, the town itself left out.
    std::vector<int> siblingsOf(const Text& town) const;

    int bookDate_ = 0;
    std::vector<Record> records_;
    std::map<Text, std::vector<int>> byTown_;  // ordered: siblings are found by prefix
    std::unordered_map<Text, std::vector<int>> byVillage_;
};

}  // namespace mailora
