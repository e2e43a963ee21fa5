/*
 * Compares the whole word with a fixed list of town names.
 */
#include "engine/rules/roadLikeTowns.h"

#include "engine/wordTests.h"

namespace mailora {
namespace {

constexpr TextView towns[] = {u"시장북로", u"세종로"};

}  // namespace

bool isRoadLikeTown(TextView word) {
    return oneOf(word, towns);
}

}  // namespace mailora
