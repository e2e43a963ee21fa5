#include "engine/rules/unlistedBlocks.h"

namespace mailora {
namespace {

struct UnlistedBlocks {
    TextView district;  // the whole search key: district and town
    TextView town;
    TextView buildingHas;  // the estate, as the building names it
    double blocksBelow;    // every block numbered below this is unlisted
};

constexpr UnlistedBlocks rows[] = {
    // district, town, building has, blocks below
    {u"광명시", u"하안", u"주공", 114},
};

}  // namespace

bool isUnlistedBlock(const AddressTokens& t) {
    for (const UnlistedBlocks& row : rows)
        if (t.searchKey() == SearchKey(row.district, row.town) &&
            contains(t.building(), row.buildingHas) &&
            numericValue(t.townOrBlock()) < row.blocksBelow)
            return true;
    return false;
}

}  // namespace mailora
