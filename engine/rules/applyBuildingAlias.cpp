/*
 * Swaps a former building name for its new one, then looks the new name up among relocated
 * offices, whose row also replaces the search key.
 */
#include "engine/rules/applyBuildingAlias.h"

#include "engine/rules/buildingAliasTable.h"
#include "engine/rules/officeRelocations.h"

namespace mailora {

void applyBuildingAlias(AddressTokens& tokens) {
    const BuildingAlias* alias = findBuildingAlias(tokens.building(), tokens.searchKey());
    if (!alias) return;
    tokens.building() = Text(alias->newName);
    tokens.markChanged(alias->newName);

    const OfficeRelocation* office = findOfficeRelocation(alias->newName);
    if (!office) return;
    tokens.searchKey() = SearchKey(office->district, office->town);
    Text notice(office->notice);
    if (office->form == OfficeRelocation::Notice::beforeName) notice += alias->newName;
    // Must follow markChanged, which has already put the bare new name in the notice.
    tokens.changeNotice = notice;
}

}  // namespace mailora
