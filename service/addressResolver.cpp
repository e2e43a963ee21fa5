/*
 * Looks up a record's postcode in the road table or the lot book, depending on its kind, and wraps
 * the result as a reply record. replyFor relies on postcodeFor returning a non-empty text, so the
 * field after the bar is filled even when nothing was found.
 */
#include "service/addressResolver.h"

namespace mailora {

AddressResolver::AddressResolver(const PostcodeBook& book, std::optional<RoadBook> roads)
    : lots_(book), roads_(std::move(roads)) {}

QString AddressResolver::postcodeFor(const RequestRecord& r) const {
    QString postcode;
    // Every kind other than road goes to the lot book. A road request never falls back to it, even
    // without a road table.
    if (r.kind == RequestRecord::Kind::road) {
        if (roads_) {
            postcode = roads_->postcodeOf(r.province, r.district, r.villageOrRoad, r.mainNumber,
                                          r.subNumber);
        }
    } else {
        // The building slot carries the mountain flag ("1", "0") or a building's name.
        postcode = QString::fromStdU16String(
            lots_.postcodeOf({.province = r.province.toStdU16String(),
                              .district = r.district.toStdU16String(),
                              .town = r.town.toStdU16String(),
                              .village = r.villageOrRoad.toStdU16String(),
                              .mainNumber = r.mainNumber.toStdU16String(),
                              .subNumber = r.subNumber.toStdU16String(),
                              .mountain = r.building == QStringLiteral("1"),
                              .building = r.building.toStdU16String()}));
    }
    // Covers both a missing road table and a lookup that came back empty.
    return postcode.isEmpty() ? QStringLiteral("N") : postcode;
}

// Row 7 with postcode 12345 gives "7|12345^", and without a match "7|N^".
QString AddressResolver::replyFor(const RequestRecord& record) const {
    return record.row + QLatin1Char('|') + postcodeFor(record) + QLatin1Char('^');
}

}  // namespace mailora
