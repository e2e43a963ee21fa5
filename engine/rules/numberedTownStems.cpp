/*
 * Tests a key's ending against a fixed list: 봉천1 passes, 봉천10 does not.
 */
#include "engine/rules/numberedTownStems.h"

#include "engine/wordTests.h"

namespace mailora {
namespace {

constexpr TextView stems[] = {u"봉천1", u"신림1", u"상계1", u"대명1"};

}  // namespace

bool endsInNumberedTownStem(TextView key) {
    return endsWithAnyOf(key, stems);
}

}  // namespace mailora
