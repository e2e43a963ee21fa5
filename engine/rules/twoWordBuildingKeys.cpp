/*
 * Tests a search key against a short table of district and town pairs.
 */
#include "engine/rules/twoWordBuildingKeys.h"

namespace mailora {
namespace {

struct TwoWordBuildingKey {
    TextView district;
    TextView town;
};

constexpr TwoWordBuildingKey keys[] = {
    // district, town
    {u"광명시", u"철산"},
    {u"광진구", u"광장"},
    {u"노원구", u"상계"},
};

}  // namespace

bool keepsBuildingBlank(const SearchKey& key) {
    // Each row is built into a SearchKey, so both sides compare in the same form.
    for (const TwoWordBuildingKey& row : keys)
        if (key == SearchKey(row.district, row.town)) return true;
    return false;
}

}  // namespace mailora
