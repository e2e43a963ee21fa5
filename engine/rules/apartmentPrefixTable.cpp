/*
 * Finds the table row for an apartment building by its first three characters, which gives the
 * caller the place names to look for in the address.
 */
#include "engine/rules/apartmentPrefixTable.h"

namespace mailora {
namespace {

constexpr ApartmentPrefix rows[] = {
    // prefix, place names
    {u"주공아", {u"금곡", u"우산", u"신용", u"자은"}},
    {u"대림아", {u"상계3"}},
    {u"청구아", {u"하계", u"원동"}},
    {u"극동아", {u"옥수2"}},
    {u"현대아", {u"신정2", u"금천동", u"교동", u"신안동", u"평화"}},
    {u"동아아", {u"신곡", u"사천", u"호성"}},
    {u"한신아", {u"철산"}},
    {u"건영아", {u"인창"}},
    {u"벽산아", {u"대야"}},
    {u"삼익아", {u"호매"}},
    {u"모아아", {u"풍암"}},
    {u"한보아", {u"평거"}},
    {u"미림아", {u"조리"}},
    {u"대공원", {u"범어"}},
};

}  // namespace

std::span<const ApartmentPrefix> apartmentPrefixTable() {
    return rows;
}

const ApartmentPrefix* findApartmentPrefix(TextView building) {
    // Each prefix in the table has three characters, so 현대아파트 is cut to 현대아 and finds its row,
    // while 현대 alone finds none.
    const Text first = left(building, 3);
    for (const ApartmentPrefix& row : rows)
        if (row.prefix == first) return &row;
    return nullptr;
}

}  // namespace mailora
