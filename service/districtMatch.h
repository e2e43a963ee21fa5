#pragma once
// Whether a district as a request writes it names a district as a table files it: the same name,
// or one of them a whole word of the other ("덕양구" and "고양시 덕양구").

#include "base/text.h"

namespace mailora {

// An empty requested district matches every field.
bool districtMatches(TextView field, TextView requested);

}  // namespace mailora
