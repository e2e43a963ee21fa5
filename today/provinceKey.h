#pragma once
// The two characters a province goes by in the store's keys and in the place-change table:
// 서울특별시 → 서울, 경상남도 → 경남, 강원특별자치도 → 강원; an abbreviation stays as it is.

#include <string>
#include <string_view>

namespace mailora::today {

// UTF-8 in, UTF-8 out; empty for empty text.
std::string provinceKey(std::string_view province);

}  // namespace mailora::today
