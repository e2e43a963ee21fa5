#include "engine/rules/pinnedBuildings.h"

#include "engine/bookFields.h"

namespace mailora {
namespace {

struct PinnedBuilding {
    TextView prefix;  // how the building begins
    TextView town;    // must occur in the address
};

constexpr PinnedBuilding rows[] = {
    // building prefix, town in the address
    {u"화진", u"등촌"},
};

}  // namespace

void pinBuilding(AddressTokens& t) {
    Text& b = t.building();
    for (const PinnedBuilding& row : rows) {
        if (startsWith(b, row.prefix) && contains(t.fullAddress, row.town)) {
            b = fieldStartNeedle(b);
            return;
        }
    }
}

}  // namespace mailora
