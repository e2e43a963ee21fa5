#pragma once
// Townships whose villages (리) became urban dongs (동) of a city: the village word after the
// township names the dong.

#include <initializer_list>
#include <span>

#include "base/text.h"

namespace mailora {

struct TownshipDong {
    enum class Form {
        dongForTownship,  // the dong replaces the township word; the village word goes
        dongInSearchKey,  // the township stays; the search key becomes city^dong
    };

    TextView township;
    Form form;
    TextView cityPrefix;                         // put before the dong in the notice
    std::initializer_list<TextView> villages{};  // the villages that became dongs; empty: all
};

std::span<const TownshipDong> townshipDongs();

// The row of township; nullptr when none.
const TownshipDong* findTownshipDong(TextView township);

}  // namespace mailora
