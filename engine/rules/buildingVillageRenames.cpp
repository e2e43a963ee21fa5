/*
 * Corrects a village name from the estate and the address around it, rewriting the word in the
 * tokens and marking the change.
 */
#include "engine/rules/buildingVillageRenames.h"

namespace mailora {
namespace {

struct BuildingVillageRename {
    TextView village;
    TextView buildingHas;
    TextView addressHas;
    TextView newVillage;
};

constexpr BuildingVillageRename rows[] = {
    // village, building has, address has, new village
    {u"용정리", u"동성아파트", u"진건", u"신월리"},
};

}  // namespace

void renameVillageByBuilding(AddressTokens& t) {
    Text& village = t.villageOrRoad();
    for (const BuildingVillageRename& row : rows) {
        // All three tests must hold: 용정리 becomes 신월리 only with 동성아파트 in the building and 진건
        // somewhere in the full address.
        if (village == row.village && contains(t.building(), row.buildingHas) &&
            contains(t.fullAddress, row.addressHas)) {
            village = Text(row.newVillage);
            t.markChanged(row.newVillage);
            return;
        }
    }
}

}  // namespace mailora
