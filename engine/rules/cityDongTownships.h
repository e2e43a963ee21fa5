#pragma once
// Townships whose villages became dongs of their city: the tokeniser keys such an address by the
// city and the dong of its village.

#include "base/text.h"

namespace mailora {

// Whether township, read after city, is a listed township.
bool villagesAreCityDongs(TextView city, TextView township);

}  // namespace mailora
