/*
 * Tests the key for fragments at any position; a ^ in a fragment pins that side to a separator.
 */
#include "engine/rules/wholeTownKeys.h"

#include "engine/wordTests.h"

namespace mailora {
namespace {

constexpr TextView fragments[] = {u"^신동^", u"개정동", u"^북동"};

}  // namespace

bool searchesWholeTown(TextView key) {
    return containsAny(key, fragments);
}

}  // namespace mailora
