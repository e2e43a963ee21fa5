/*
 * Looks up, by the city's key, how the second reading goes on after a divided city.
 */
#include "engine/rules/dividedCities.h"

namespace mailora {
namespace {

using enum DividedCity::LaterDistrictWord;

// The blank ending 포항시 and 용인시 in the fourth column is part of the key.
constexpr DividedCity rows[] = {
    // city, province filter, district list, key otherwise, a later 구 word
    {u"고양시", u"경기", u"경기", {}, passed},       {u"부천시", u"경기", u"경기", {}, passed},
    {u"성남시", u"경기", u"경기", {}, passed},       {u"수원시", u"경기", u"경기", {}, passed},
    {u"안양시", u"경기", u"경기", {}, passed},       {u"안산시", u"경기", u"경기", {}, passed},
    {u"청주시", u"충북", u"청주", {}, readAsKey},    {u"전주시", u"전북", u"전주", {}, readAsKey},
    {u"포항시", {}, u"포항", u"포항시 ", readAsKey}, {u"용인시", {}, {}, u"용인시 ", readAsKey},
};

}  // namespace

std::span<const DividedCity> dividedCities() {
    return rows;
}

const DividedCity* findDividedCity(const SearchKey& key) {
    // The row's city is paired with an empty town, so 고양시 alone finds its row, while a key that
    // already holds a town gives nullptr.
    for (const DividedCity& row : rows)
        if (key == SearchKey(row.city, {})) return &row;
    return nullptr;
}

}  // namespace mailora
