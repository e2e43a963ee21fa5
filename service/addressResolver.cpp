/*
 * Finds the postcode for one request by asking its sources in order: the shared store first, when
 * there is one, and only if that does not decide, the road table or the lot book, picked by the
 * request's kind. An empty table result becomes "N".
 */
#include "service/addressResolver.h"

#include "today/requestAnswer.h"

namespace mailora {

AddressResolver::AddressResolver(const PostcodeBook& book, std::optional<RoadBook> roads,
                                 std::shared_ptr<today::TodayStore> store)
    : lots_(book), roads_(std::move(roads)), store_(std::move(store)) {}

QString AddressResolver::postcodeFor(const AddressRequest& r) const {
    if (store_) {
        // The answer tests false when the store does not decide; the code then goes on to the
        // tables below.
        if (const today::TodayAnswer a = today::answerRequest(*store_, r))
            return QString::fromStdString(a.codeText());
    }
    QString postcode;
    if (r.kind == AddressRequest::Kind::road) {
        // A road request never falls back to the lot book: without a road table the postcode stays
        // empty and ends as "N".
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
