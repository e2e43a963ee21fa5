/*
 * Swaps a listed township at the end of the search key for its village's dong, editing the tokens
 * in place.
 */
#include "engine/rules/villageDongTownships.h"

#include "engine/wordTests.h"

namespace mailora {
namespace {

constexpr TextView townships[] = {u"광주읍"};

}  // namespace

bool replaceTownshipByVillageDong(AddressTokens& t) {
    SearchKey& key = t.searchKey();
    Text& village = t.villageOrRoad();
    if (village.empty()) return false;
    for (TextView township : townships) {
        const Text& text = key.joined();
        if (!endsWith(text, township)) continue;
        key = SearchKey(left(text, static_cast<int>(text.size() - township.size())) +
                        dongOfVillage(village));
        // Cleared only now, because dongOfVillage above reads the village through this same
        // reference.
        village.clear();
        t.markChanged();
        return true;
    }
    return false;
}

}  // namespace mailora
