/*
 * Rewrites a key in place by the first row that serves the given reading and matches the key's
 * end, then stops.
 */
#include "engine/rules/numberedGaTowns.h"

namespace mailora {
namespace {

struct NumberedGaTown {
    TextView town;
    Reading reading;  // the reading whose keys the row rewrites
};

constexpr NumberedGaTown rows[] = {
    // town, reading
    {u"양평", Reading::first},
    {u"회현", Reading::first},
    {u"아미", Reading::second},
};

}  // namespace

bool spellGaTownWithDong(Text& key, Reading reading) {
    for (const NumberedGaTown& row : rows) {
        if (row.reading != reading || !matchesPattern(key, u"*" + Text(row.town) + u"#가"))
            continue;
        // The last two characters are the digit and 가: 양평1가 splits into 양평 and 1가.
        key = left(key, static_cast<int>(key.size()) - 2) + u"동" + right(key, 2);
        return true;
    }
    return false;
}

}  // namespace mailora
