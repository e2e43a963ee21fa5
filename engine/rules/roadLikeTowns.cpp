#include "engine/rules/roadLikeTowns.h"

namespace mailora {
namespace {

constexpr TextView towns[] = {u"시장북로", u"세종로"};

}  // namespace

bool isRoadLikeTown(TextView word) {
    for (TextView town : towns)
        if (word == town) return true;
    return false;
}

}  // namespace mailora
