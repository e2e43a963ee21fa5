#include "service/addressResolver.h"

namespace mailora {

AddressResolver::AddressResolver(const PostcodeBook& book, std::optional<RoadBook> roads)
    : lots_(book), roads_(std::move(roads)) {}

QString AddressResolver::postcodeFor(const RequestRecord& r) const {
    QString postcode;
    if (r.kind == RequestRecord::Kind::road) {
        if (roads_) {
            postcode = roads_->postcodeOf(r.province, r.district, r.villageOrRoad, r.mainNumber,
                                          r.subNumber);
        }
    } else {
        postcode = lots_.postcodeOf(r.province, r.district, r.town, r.villageOrRoad, r.mainNumber,
                                    r.subNumber, r.building == QStringLiteral("1"));
    }
    return postcode.isEmpty() ? QStringLiteral("N") : postcode;
}

QString AddressResolver::replyFor(const RequestRecord& record) const {
    return record.row + QLatin1Char('|') + postcodeFor(record) + QLatin1Char('^');
}

}  // namespace mailora
