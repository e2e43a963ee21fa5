#include "engine/rules/writtenBlockBuildings.h"

#include "engine/wordTests.h"

namespace mailora {
namespace {

// How the building begins.
constexpr TextView buildings[] = {u"시화공단"};

}  // namespace

bool keepsBlockAsWritten(TextView building) {
    return startsWithAnyOf(building, buildings);
}

}  // namespace mailora
