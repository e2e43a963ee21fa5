#pragma once
// Post offices whose box key is fixed by the place their name begins with: a city's office name
// must begin a book field, and a 강서 office is told apart by the province or city the address
// begins with.

#include "base/text.h"

namespace mailora {

// The key part for the office called name (place and office) in address.
Text boxOfficeKey(const Text& name, TextView address);

}  // namespace mailora
