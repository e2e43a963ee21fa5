#include "engine/rules/writtenBlockBuildings.h"

namespace mailora {
namespace {

// How the building begins.
constexpr TextView buildings[] = {u"시화공단"};

}  // namespace

bool keepsBlockAsWritten(TextView building) {
    for (TextView name : buildings)
        if (startsWith(building, name)) return true;
    return false;
}

}  // namespace mailora
