#pragma once
// Post offices whose box key is fixed by the place their name begins with: a city's office name
// must begin a book field, and a 강서 office is told apart by the province or city the address
// begins with.

#include "engine/searchKey.h"

namespace mailora {

// The key for the office called name (place and office) in address, without the box word.
SearchKey boxOfficeKey(const Text& name, TextView address);

}  // namespace mailora
