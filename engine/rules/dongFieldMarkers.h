#pragma once
// Dongs whose name is also the start of other towns' names in the same city: they are searched
// with the book's field separator after them, so that only the whole field matches.

#include "engine/rules/rowCondition.h"

namespace mailora {

struct DongFieldMarker {
    RowCondition previous;  // what the city or district word before the dong must be
    TextView dong;
    RowCondition also = always;
};

// The first rule for dong that holds around word k; nullptr when none does.
const DongFieldMarker* findDongFieldMarker(const AddressTokens& tokens, TextView dong, int k);

}  // namespace mailora
