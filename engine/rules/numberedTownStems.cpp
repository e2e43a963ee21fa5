#include "engine/rules/numberedTownStems.h"

namespace mailora {
namespace {

constexpr TextView stems[] = {u"봉천1", u"신림1", u"상계1", u"대명1"};

}  // namespace

bool endsInNumberedTownStem(TextView key) {
    for (TextView stem : stems)
        if (endsWith(key, stem)) return true;
    return false;
}

}  // namespace mailora
