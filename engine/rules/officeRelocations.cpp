/*
 * Holds a constant table of moved offices, handed out whole as a span or searched row by row for
 * an exact name.
 */
#include "engine/rules/officeRelocations.h"

namespace mailora {
namespace {

using enum OfficeRelocation::Notice;

// A beforeName notice ends in a blank because the office's name follows it; a replacesName notice
// stands alone and has none.
constexpr OfficeRelocation rows[] = {
    // office, new search key, notice, form of the notice
    {u"부산광역시남부교육청", u"남구", u"대연6동", u"남구 대연6동 ", beforeName},
    {u"대구지방노동청", u"수성구", u"범어1동", u"수성구 범어1동", replacesName},
    {u"광주서부경찰서", u"서구", u"치평동", u"치평동 ", beforeName},
    {u"강원지방경찰청", u"동내면", u"거두리", u"동내면 거두리 ", beforeName},
    {u"광주지방노동청", u"동구", u"호남동", u"호남동", replacesName},
    {u"농협중앙회광주지역본부", u"광산구", u"우산동", u"광산구 우산동", replacesName},
    {u"춘천지방검찰청강릉지청", u"강릉시", u"난곡동", u"난곡동", replacesName},
    {u"춘천지방법원강릉지원", u"강릉시", u"난곡동", u"난곡동", replacesName},
    {u"청주문화방송", u"흥덕구", u"가경동", u"흥덕구 가경동", replacesName},
};

}  // namespace

std::span<const OfficeRelocation> officeRelocations() {
    return rows;
}

// The result points into the static table, so it stays valid and must not be freed.
const OfficeRelocation* findOfficeRelocation(TextView office) {
    for (const OfficeRelocation& row : rows)
        if (row.office == office) return &row;
    return nullptr;
}

}  // namespace mailora
