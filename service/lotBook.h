#pragma once
// Lot-number postcodes from a postcode book: the records of a province, district, town and
// village whose lot range holds the lot, read with the engine's own range reader.

#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/lotRange.h"
#include "engine/postcodeBook.h"

namespace mailora {

class LotBook {
  public:
    explicit LotBook(const PostcodeBook& book);

    // The postcode of the first record, in book order, of the place whose lot range covers the
    // lot (mountain lot when mountain is true); else that of the place's general record (no
    // range and no building); else empty. The district matches the record's 시군구 field or a
    // whole word of it ("덕양구" matches "고양시 덕양구"); empty province, district or
    // village fields match any.
    QString postcodeOf(const QString& province, const QString& district, const QString& town,
                       const QString& village, const QString& mainNumber, const QString& subNumber,
                       bool mountain) const;

  private:
    struct Record {
        Text postcode;
        Text province;
        Text district;
        Text town;
        Text village;
        bool general = false;
        // The record's lot range as read when the request names no village, and when it does.
        std::optional<LotRange> rangeWithoutVillage;
        std::optional<LotRange> rangeWithVillage;
    };
    std::vector<Record> records_;
    std::unordered_map<Text, std::vector<int>> byTown_;
    std::unordered_map<Text, std::vector<int>> byVillage_;
};

}  // namespace mailora
