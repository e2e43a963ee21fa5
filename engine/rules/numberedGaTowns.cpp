/*
 * Rewrites a key such as 양평1가 to 양평동1가 from a small table in which each row serves one reading.
 * The first matching row ends the scan.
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

bool spellGaTownWithDong(SearchKey& key, Reading reading) {
    const Text& text = key.joined();
    for (const NumberedGaTown& row : rows) {
        if (row.reading != reading || !matchesPattern(text, u"*" + Text(row.town) + u"#가"))
            continue;
        // The last two characters are the digit and 가, so 양평1가 splits into 양평 and 1가.
        key = SearchKey(left(text, static_cast<int>(text.size()) - 2) + u"동" + right(text, 2));
        return true;
    }
    return false;
}

}  // namespace mailora
