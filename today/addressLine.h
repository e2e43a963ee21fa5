#pragma once
// A whole address line split into the parts a store query takes: 시도 시군구 [읍면] 도로명 [지하]
// 본번[-부번], or 시도 시군구 법정동 (읍면 리) [산] 본번[-부번], or a building name after the town.
// Brackets and what follows a comma (the detail) are left out.

#include "today/todayStore.h"

namespace mailora::today {

struct SplitAddress {
    enum class Kind { none, road, lot, name } kind = Kind::none;
    RoadQuery road;
    LotQuery lot;
    NameQuery name;
};

// placeOnly: a road or a town without a number is read too (main 0), as the candidates list
// the numbers of the place a line names.
SplitAddress splitAddressLine(TextView line, bool placeOnly = false);

}  // namespace mailora::today
