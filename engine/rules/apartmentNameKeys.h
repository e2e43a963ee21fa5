#pragma once
// Search keys under which the book names apartments without the estate words that addresses add
// after the name (…단지, …아파트): the building keeps the name as written.

#include "base/text.h"
#include "engine/rules/reading.h"
#include "engine/searchKey.h"

namespace mailora {

// Whether key, in the given reading's form, is listed.
bool keepsApartmentName(const SearchKey& key, Reading reading);

}  // namespace mailora
