/*
 * Prefixes a shared apartment name with one caret per listed place found in the address, so two
 * such places give two carets and none leaves the building unchanged.
 */
#include "engine/rules/applyApartmentPrefix.h"

#include "engine/bookFields.h"
#include "engine/rules/apartmentPrefixTable.h"

namespace mailora {

void applyApartmentPrefix(AddressTokens& tokens) {
    if (!contains(tokens.building(), u"아파트")) return;
    const ApartmentPrefix* row = findApartmentPrefix(tokens.building());
    if (!row) return;
    Text marks;
    for (TextView place : row->placeNames)
        if (!place.empty() && contains(tokens.fullAddress, place)) marks += bookFieldSeparator;
    tokens.building().insert(0, marks);
}

}  // namespace mailora
