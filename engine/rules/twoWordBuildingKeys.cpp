#include "engine/rules/twoWordBuildingKeys.h"

namespace mailora {
namespace {

constexpr TextView keys[] = {u"광명시^철산", u"광진구^광장", u"노원구^상계"};

}  // namespace

bool keepsBuildingBlank(TextView key) {
    for (TextView listed : keys)
        if (key == listed) return true;
    return false;
}

}  // namespace mailora
