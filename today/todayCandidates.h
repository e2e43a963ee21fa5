#pragma once
// Today's candidates for an address the store did not decide: the buildings and ranges of the
// road or the town the line names (its district and road, or its district and dong or township),
// grouped by their 5-digit code, the ones holding the line's number first. UI-free; the
// candidates window and mailora-lookup --candidates list them before the 2015 book's.

#include <vector>

#include "base/text.h"
#include "today/todayStore.h"

namespace mailora::today {

struct TodayCandidate {
    Text postcode;  // 06303
    // The place with the numbers the code serves, marked as today's:
    // 서울특별시 강남구 개포로17길 1∼21 (5자리)
    Text place;
    Text agreed;  // what agrees with the line, as the book's candidates say it: 시군구 도로명 번호
    bool holdsNumber = false;  // the line's number lies among the code's numbers
};

// The mark after a today's candidate's place.
inline constexpr char16_t todayMark[] = u"(5자리)";

// At most limit candidates; none when the line names no road or town of the store.
std::vector<TodayCandidate> todayCandidates(TodayStore& store, TextView address, int limit = 10);

}  // namespace mailora::today
