/*
 * Builds and takes apart the double-caret keys of provinces whose towns follow them directly.
 */
#include "engine/rules/citylessProvinces.h"

#include "engine/wordTests.h"

namespace mailora {
namespace {

constexpr TextView provinces[] = {u"세종"};

}  // namespace

bool hasNoCities(TextView province) {
    return oneOf(province, provinces);
}

Text citylessKey(TextView province, TextView town) {
    return Text(province) + u"^^" + Text(town);
}

bool dropCitylessProvince(TextView key, Text& rest) {
    for (TextView listed : provinces) {
        if (!startsWith(key, Text(listed) + u"^^")) continue;
        // Only one caret is skipped, so 세종^^조치원읍 leaves ^조치원읍, still pinned to a field start.
        // Without a match rest is not touched.
        rest = Text(key.substr(listed.size() + 1));
        return true;
    }
    return false;
}

}  // namespace mailora
