/*
 * Looks the key up in a fixed list whose towns stand without their final 동.
 */
#include "engine/rules/twoWordBuildingKeys.h"

#include "engine/wordTests.h"

namespace mailora {
namespace {

constexpr TextView keys[] = {u"광명시^철산", u"광진구^광장", u"노원구^상계"};

}  // namespace

bool keepsBuildingBlank(TextView key) {
    return oneOf(key, keys);
}

}  // namespace mailora
