#include "engine/rules/trustedBlockListBuildings.h"

namespace mailora {
namespace {

struct TrustedBuilding {
    enum class Test { startsWithText, containsText };

    Test test;  // how the building is compared with text
    TextView text;
};

using enum TrustedBuilding::Test;

constexpr TrustedBuilding rows[] = {
    // test of the building, text
    {startsWithText, u"한국도자"},
    {containsText, u"사서함"},
};

}  // namespace

bool trustsBlockListHit(TextView building) {
    for (const TrustedBuilding& row : rows) {
        const bool holds = row.test == startsWithText ? startsWith(building, row.text)
                                                      : contains(building, row.text);
        if (holds) return true;
    }
    return false;
}

}  // namespace mailora
