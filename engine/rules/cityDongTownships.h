#pragma once
// Townships whose villages became dongs of their city: the tokeniser keys such an address by the
// city and the dong of its village, unless the book files the township (화성시 남양읍 was
// 남양동 from 2001 to 2014 only).

#include "base/text.h"

namespace mailora {

// Whether township, read after city, is a listed township.
bool villagesAreCityDongs(TextView city, TextView township);

}  // namespace mailora
