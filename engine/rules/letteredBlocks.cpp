#include "engine/rules/letteredBlocks.h"

#include <algorithm>
#include <initializer_list>

namespace mailora {
namespace {

struct LetteredBlock {
    char16_t first, last;  // the letters
    std::initializer_list<TextView> buildingHolds;
    std::initializer_list<TextView> keyHolds;  // or the key holds one of these
};

constexpr LetteredBlock rows[] = {
    // letters, the building holds, or the key holds
    {u'A', u'G', {u"상가", u"타워"}, {}},
    {u'가', u'마', {u"삼호가든"}, {u"반포"}},
};

bool holdsAny(TextView text, std::initializer_list<TextView> parts) {
    return std::ranges::any_of(parts, [text](TextView part) { return contains(text, part); });
}

}  // namespace

bool namesLetteredBlock(TextView word, TextView building, TextView key) {
    const char16_t letter = word.empty() ? u'\0' : word.front();
    for (const LetteredBlock& row : rows)
        if (letter >= row.first && letter <= row.last &&
            (holdsAny(building, row.buildingHolds) || holdsAny(key, row.keyHolds)))
            return true;
    return false;
}

}  // namespace mailora
