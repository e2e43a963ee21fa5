/*
 * Replaces the village in its slot by the first row that fits, at most one rename per call.
 */
#include "engine/rules/villageRenames.h"

namespace mailora {
namespace {

struct VillageRename {
    TextView former;
    TextView current;
    TextView addressHolds;  // empty: always
};

constexpr VillageRename rows[] = {
    // former, current, the address holds
    {u"와룡리", u"비룡리", u"천천"},
    {u"골지리", u"문래리", u""},
    {u"벌사리", u"대양리", u""},
};

}  // namespace

void renameVillage(AddressTokens& t) {
    Text& village = t.villageOrRoad();
    for (const VillageRename& row : rows) {
        // The whole address is searched, not just the village slot: 와룡리 becomes 비룡리 only where 천천
        // appears.
        if (village == row.former && contains(t.fullAddress, row.addressHolds)) {
            village = row.current;
            t.markChanged(village);
            return;
        }
    }
}

}  // namespace mailora
