#pragma once
// The district words the second reading knows after a divided city, by list: how a word begins
// and the key it gives.

#include <initializer_list>
#include <span>

#include "base/text.h"

namespace mailora {

struct DistrictWord {
    enum class Form {
        ownKey,  // 덕양 or 덕양구…: the district with its 구 is the key, the rest read next
        cityKey,       // the key becomes key, the word is passed over
        letterInCity,  // unless the word ends in 동: key, its first letter and 구 (포항시 남구)
    };

    TextView list;
    std::initializer_list<TextView> beginnings;  // how the word begins
    Form form;
    TextView key;
};

std::span<const DistrictWord> districtLists();

// The first row of list whose beginnings begin word and whose form takes it; nullptr when none.
const DistrictWord* findDistrictWord(TextView list, TextView word);

// Whether key is the key of a cityKey row: the town after it is searched in that city, which
// stays out of the province filter.
bool isDistrictCityKey(TextView key);

}  // namespace mailora
