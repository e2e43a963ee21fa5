#include "engine/rules/districtChanges.h"

#include <algorithm>
#include <string>

#include "base/failure.h"
#include "engine/rules/cityDistricts.h"
#include "engine/rules/cityRenames.h"
#include "engine/rules/renameDong.h"
#include "engine/rules/townshipDistricts.h"
#include "engine/rules/townshipDongs.h"
#include "engine/rules/townshipRenames.h"
#include "engine/rules/wordAfter.h"
#include "engine/wordTests.h"

namespace mailora {
namespace {

// Word k−1 is read and rewritten too, so k starts after the first word slot.
void checkWordSlot(int k) {
    if (k <= AddressTokens::firstWordSlot || k > AddressTokens::lastSlot)
        throw Failure(failure::limitExceeded,
                      "address word slot out of range: " + std::to_string(k));
}

// The village word after the township names the dong that replaces the township.
Text dongForTownship(AddressTokens& tokens, const TownshipDong& row, int k) {
    const Text village(wordAfter(tokens, k));
    const bool listed = row.villages.size() == 0
                            ? endsWith(village, u"리")
                            : std::ranges::find(row.villages, village) != row.villages.end();
    if (!listed) return {};
    Text dong = dongOfVillage(village);
    clearWordAfter(tokens, k);
    tokens.markChanged(Text(row.cityPrefix) + dong);
    return dong;
}

// The township keeps its name; the village word after it names the dong searched in the city.
void dongInSearchKey(AddressTokens& tokens, int k) {
    const Text village(wordAfter(tokens, k));
    const Text& city = tokens.word(k - 1);
    if (!endsWith(village, u"리")) {
        tokens.searchKey() = SearchKey(city, u"");
        return;
    }
    // A numbered village (야당2리) names the dong without its number.
    const int cut = matchesPattern(right(village, 2), u"#리") ? 2 : 1;
    Text dong = left(village, static_cast<int>(village.size()) - cut) + u"동";
    tokens.searchKey() = SearchKey(city, dong);
    tokens.changeNotice = dong;
    clearWordAfter(tokens, k);
}

// The district of a restructured city follows from the dong's first two characters; any other
// city word goes through the city renames.
void settleCity(AddressTokens& tokens, TextView dong, int k) {
    Text& city = tokens.word(k - 1);
    if (!isRestructuredCity(city)) {
        city = renameCity(tokens, city);
        return;
    }
    if (const CityDistrict* row = findCityDistrict(city, left(dong, 2))) {
        city = Text(row->district);
        tokens.markChanged(city);
    }
}

}  // namespace

Text renameCity(AddressTokens& tokens, TextView token) {
    const CityRename* row = findCityRename(token);
    if (!row) {
        tokens.changedFlag = false;
        return Text(token);
    }
    Text renamed = row->newName.applyTo(token);
    reportRename(tokens, row->mark, renamed);
    return renamed;
}

Text renameTownship(AddressTokens& tokens, TextView token, int k) {
    checkWordSlot(k);
    Text& previous = tokens.word(k - 1);
    if (const TownshipDistrict* row = findTownshipDistrict(token, previous)) {
        previous = Text(row->district);
        tokens.markChanged(previous);
        return {};
    }
    if (const TownshipRename* row = findTownshipRename(token, previous)) {
        Text renamed = row->newName.applyTo(token);
        reportRename(tokens, row->mark, renamed);
        return renamed;
    }
    if (const TownshipDong* row = findTownshipDong(token)) {
        if (row->form == TownshipDong::Form::dongForTownship)
            return dongForTownship(tokens, *row, k);
        dongInSearchKey(tokens, k);
    }
    return {};
}

Text restructureDistrict(AddressTokens& tokens, TextView token, int k) {
    checkWordSlot(k);
    const Text dong(token);
    settleCity(tokens, dong, k);
    return renameDong(tokens, k);
}

}  // namespace mailora
