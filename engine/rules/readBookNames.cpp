#include "engine/rules/readBookNames.h"

#include <algorithm>
#include <vector>

#include "engine/rules/placeChangeTable.h"

namespace mailora {
namespace {

// The part of a district after its city (동탄구 of 화성시 동탄구); empty for a one-word district.
TextView districtOfCity(TextView district) {
    const size_t blank = district.find(u' ');
    return blank == TextView::npos ? TextView() : district.substr(blank + 1);
}

TextView firstWord(TextView text) {
    return text.substr(0, text.find(u' '));
}

// An address may leave out the city before its district (동탄구 for 화성시 동탄구).
bool districtWritten(TextView rowDistrict, TextView written) {
    return written == rowDistrict || (!written.empty() && written == districtOfCity(rowDistrict));
}

bool matches(const PlaceChange& row, const PlaceName& p) {
    // A place without a district (세종's) is only read with its province written.
    if (row.newDistrict.empty() && p.province.empty()) return false;
    return (p.province.empty() || p.province == row.newProvince) &&
           districtWritten(row.newDistrict, p.district) &&
           (row.newTown.empty() || row.newTown == p.town) &&
           (row.newVillage.empty() || row.newVillage == p.village);
}

void apply(const PlaceChange& row, PlaceName& p) {
    if (!p.province.empty()) p.province = Text(row.oldProvince);
    p.district = Text(row.oldDistrict);
    if (!row.newTown.empty()) p.town = Text(row.oldTown);
    if (!row.newVillage.empty() || !row.oldVillage.empty()) p.village = Text(row.oldVillage);
}

// The book's name of what differs between the written and the read place: the province when it
// changed, then the district and below, down to the lowest part that changed.
Text noticeOf(const PlaceName& written, const PlaceName& read) {
    Text notice;
    auto add = [&](const Text& part) {
        if (part.empty()) return;
        if (!notice.empty()) notice += u' ';
        notice += part;
    };
    if (written.province != read.province) add(read.province);
    const bool village = written.village != read.village;
    const bool town = village || written.town != read.town;
    const bool district = town || written.district != read.district;
    if (district) add(read.district);
    if (town) add(read.town);
    if (village) add(read.village);
    return notice;
}

// "특례시" is a title a large city carries since 2022, never part of its name: 화성특례시 is
// 화성시 in every book.
void dropCityTitle(Text& district) {
    const size_t at = district.find(u"특례시");
    if (at == Text::npos || at == 0) return;
    if (at + 3 != district.size() && district[at + 3] != u' ') return;
    district.erase(at, 2);
}

}  // namespace

// Sorted once, so that the common address is told apart by a binary search.
bool mayNameAChange(TextView district) {
    if (district.find(u"특례시") != TextView::npos) return true;
    static const std::vector<TextView> districts = [] {
        std::vector<TextView> all;
        for (const PlaceChange& row : placeChanges()) {
            all.push_back(row.newDistrict);
            if (!districtOfCity(row.newDistrict).empty())
                all.push_back(districtOfCity(row.newDistrict));
        }
        std::ranges::sort(all);
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return std::ranges::binary_search(districts, district);
}

bool isNewerDistrictWord(TextView word, const std::function<bool(TextView)>& cityKnown) {
    if (word.ends_with(u"특례시")) {
        const TextView city = word.substr(0, word.size() - 3);
        return !city.empty() && cityKnown(Text(city) + u"시");
    }
    static const std::vector<TextView> words = [] {
        std::vector<TextView> all;
        for (const PlaceChange& row : placeChanges()) {
            const TextView w = districtOfCity(row.newDistrict).empty()
                                   ? row.newDistrict
                                   : districtOfCity(row.newDistrict);
            if (!w.empty()) all.push_back(w);
        }
        std::ranges::sort(all);
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return std::ranges::binary_search(words, word);
}

bool namesPlacesWithoutDistrict(TextView provinceWord) {
    static const std::vector<TextView> provinces = [] {
        std::vector<TextView> all;
        for (const PlaceChange& row : placeChanges())
            if (row.newDistrict.empty() && std::ranges::find(all, row.newProvince) == all.end())
                all.push_back(row.newProvince);
        return all;
    }();
    return std::ranges::any_of(
        provinces, [&](TextView province) { return provinceWord.starts_with(province); });
}

int bookDateOf(TextView dataDate) {
    int date = 0, digits = 0;
    for (char16_t c : dataDate) {
        if (c == u'-') continue;
        if (c < u'0' || c > u'9') return 0;
        date = date * 10 + (c - u'0');
        ++digits;
    }
    return digits == 8 ? date : 0;
}

Text bookProvince(TextView written, TextView district, int bookDate, const BookKnows& knows) {
    const TextView city = firstWord(district);
    for (const ProvinceChange& row : provinceChanges()) {
        if (row.date <= bookDate) continue;
        if (written == row.newName && (row.district.empty() || row.district == city))
            return Text(row.oldAbbreviation);
        // A request carries the first two characters of the province it was written with.
        if (!row.district.empty() && row.district == city && written == row.newName.substr(0, 2) &&
            written != row.oldAbbreviation && !knows({Text(written), Text(district), {}, {}}))
            return Text(row.oldAbbreviation);
    }
    return Text(written);
}

Text readInBookNames(PlaceName& place, int bookDate, const BookKnows& knows) {
    if (place.district.empty() && place.town.empty()) return {};
    const PlaceName written = place;
    dropCityTitle(place.district);
    // The book is asked only when a change names the place: most addresses name none.
    const auto rows = placeChanges();
    const bool named =
        mayNameAChange(place.district) && std::ranges::any_of(rows, [&](const PlaceChange& row) {
            return row.date > bookDate && matches(row, place);
        });
    if (!named || knows(place)) return noticeOf(written, place);
    for (const PlaceChange& row : rows) {
        if (row.date <= bookDate) break;  // newest first: the rest is older still
        if (matches(row, place)) apply(row, place);
    }
    if (place == written) return {};
    return noticeOf(written, place);
}

}  // namespace mailora
