#include "engine/rules/townshipDongs.h"

namespace mailora {
namespace {

using enum TownshipDong::Form;

constexpr TownshipDong rows[] = {
    // township, what becomes of it, city prefix of the notice, villages (empty: all)
    {u"당진읍", dongForTownship, u"당진시 "},
    {u"신현읍", dongForTownship, u"거제시 "},
    {u"웅상읍", dongForTownship, u"양산시 "},
    {u"동탄면", dongForTownship, u"화성시 ", {u"반송리", u"석우리"}},
    {u"교하읍", dongInSearchKey, {}},
    {u"여주읍", dongInSearchKey, {}},
};

}  // namespace

std::span<const TownshipDong> townshipDongs() {
    return rows;
}

const TownshipDong* findTownshipDong(TextView township) {
    for (const TownshipDong& row : rows)
        if (row.township == township) return &row;
    return nullptr;
}

}  // namespace mailora
