#pragma once
// Brings the building or landmark name of an address into the postcode book's form, pinning names
// that would match too many book lines to a field boundary with "^".

#include "engine/addressTokens.h"

namespace mailora {

// Trims a trailing room number from building in place (롯데빌딩1205호 → 롯데빌딩), then returns
// the name the book uses; the caller stores the result in building. Reads searchKey and
// fullAddress.
Text applyLandmarkRules(AddressTokens& tokens);

}  // namespace mailora
