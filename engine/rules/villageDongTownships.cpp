/*
 * Rewrites the tail of the search key in place, keeping whatever stands before the township.
 */
#include "engine/rules/villageDongTownships.h"

#include "engine/wordTests.h"

namespace mailora {
namespace {

constexpr TextView townships[] = {u"광주읍"};

}  // namespace

bool replaceTownshipByVillageDong(AddressTokens& t) {
    Text& key = t.searchKey();
    Text& village = t.villageOrRoad();
    if (village.empty()) return false;
    for (TextView township : townships) {
        if (!endsWith(key, township)) continue;
        key = left(key, static_cast<int>(key.size() - township.size())) + dongOfVillage(village);
        // Cleared only after dongOfVillage has read it; left filled, it would still narrow the
        // second match's candidates by village.
        village.clear();
        t.markChanged();
        return true;
    }
    return false;
}

}  // namespace mailora
