#include "service/addressResolver.h"

namespace mailora {

AddressResolver::AddressResolver(const PostcodeBook& book, std::optional<RoadBook> roads)
    : lots_(book), roads_(std::move(roads)) {}

QString AddressResolver::postcodeFor(const AddressRequest& r) const {
    QString postcode;
    if (r.kind == AddressRequest::Kind::road) {
        if (roads_) {
            auto qt = [](const Text& t) { return QString::fromStdU16String(t); };
            postcode = roads_->postcodeOf(qt(r.province), qt(r.district), qt(r.villageOrRoad),
                                          qt(r.mainNumber), qt(r.subNumber));
        }
    } else {
        // The building slot carries the mountain flag ("1", "0") or a building's name.
        postcode = QString::fromStdU16String(lots_.postcodeOf({.province = r.province,
                                                               .district = r.district,
                                                               .town = r.town,
                                                               .village = r.villageOrRoad,
                                                               .mainNumber = r.mainNumber,
                                                               .subNumber = r.subNumber,
                                                               .mountain = r.building == u"1",
                                                               .building = r.building}));
    }
    return postcode.isEmpty() ? QStringLiteral("N") : postcode;
}

}  // namespace mailora
