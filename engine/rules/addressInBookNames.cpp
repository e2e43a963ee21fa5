#include "engine/rules/addressInBookNames.h"

#include <algorithm>
#include <vector>

#include "engine/bookFields.h"
#include "engine/provinces.h"
#include "engine/rules/placeChangeTable.h"
#include "engine/rules/readBookNames.h"
#include "engine/wordTests.h"

namespace mailora {
namespace {

// The words between blanks; a run of blanks separates two words like one blank.
std::vector<TextView> wordsOf(TextView text) {
    std::vector<TextView> words;
    size_t from = 0;
    for (size_t blank; (blank = text.find(u' ', from)) != TextView::npos; from = blank + 1)
        if (blank > from) words.push_back(text.substr(from, blank - from));
    if (from < text.size() || words.empty()) words.push_back(text.substr(from));
    return words;
}

template <class Words>
Text joined(const Words& words) {
    Text text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) text += u' ';
        text += words[i];
    }
    return text;
}

// The book's abbreviation of a word that is a province and nothing else (서울, 강원도,
// 경상북도, 대구광역시); empty for any other word.
Text provinceOfWord(TextView w) {
    static constexpr const char16_t* suffixes[] = {u"도",     u"시",         u"특별시",
                                                   u"광역시", u"특별자치시", u"특별자치도"};
    const Text lead = left(w, 2);
    const TextView rest = w.size() > 2 ? w.substr(2) : TextView();
    if (isProvinceAbbreviation(lead) && (rest.empty() || oneOf(rest, suffixes))) return lead;
    if (isLongProvincePrefix(lead) && oneOf(rest, {u"남도", u"북도"}))
        return mid(w, 1, 1) + mid(w, 3, 1);
    return {};
}

// A province made newer than the book names: the row's name when w begins with it.
TextView newerProvinceIn(TextView w) {
    // A province made of several has a row per district: its name is tried once.
    static const std::vector<TextView> names = [] {
        std::vector<TextView> distinct;
        for (const ProvinceChange& row : provinceChanges())
            if (std::ranges::find(distinct, row.newName) == distinct.end())
                distinct.push_back(row.newName);
        return distinct;
    }();
    for (TextView name : names)
        if (w.starts_with(name)) return name;
    return {};
}

// A town or village word may carry its lot glued on (목동123-4): the name and the lot.
struct PlaceWord {
    Text name;
    Text lot;
};

PlaceWord placeWord(TextView w, std::initializer_list<char16_t> endings) {
    size_t cut = w.size();
    while (cut > 0 && (isDigit(w[cut - 1]) || w[cut - 1] == u'-')) --cut;
    if (cut >= 2 && endsWithAny(w.substr(0, cut), endings))
        return {Text(w.substr(0, cut)), Text(w.substr(cut))};
    return {};
}

bool endsDistrict(TextView w) {
    return endsWithAny(w, {u'시', u'군', u'구'});
}

// A quick look at the first three words, before anything is taken apart: a newer province, a
// province whose places have no district (세종), or a district that a change names (동탄구,
// 미추홀구, 화성특례시).
bool mayNameANewerPlace(TextView address) {
    TextView rest = address;
    for (int k = 0; k < 3; ++k) {
        while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
        if (rest.empty()) break;
        const size_t blank = rest.find(u' ');
        const TextView w = rest.substr(0, blank);
        if (k == 0 && !newerProvinceIn(w).empty()) return true;
        if (k == 0 && namesPlacesWithoutDistrict(w)) return true;
        // A two-word district is named by its second word too (동탄구 of 화성시 동탄구).
        if (endsDistrict(w) && mayNameAChange(w)) return true;
        if (blank == TextView::npos) break;
        rest = rest.substr(blank + 1);
    }
    return false;
}

// The book's record fields of a place, as they stand between carets.
Text bookNeedle(const PlaceName& p) {
    Text needle = p.province.empty() ? Text() : fieldStartNeedle(p.province);
    for (const Text* part : {&p.district, &p.town, &p.village}) {
        if (part->empty()) continue;
        needle += fieldStartNeedle(*part);
    }
    return needle + bookFieldSeparator;
}

}  // namespace

std::optional<Text> addressInBookNames(TextView address, const BookSearch& search, Text& notice) {
    notice.clear();
    // A post-office box is read by its office and number: its place words are not searched.
    if (!mayNameANewerPlace(address) || contains(address, u"사서함")) return std::nullopt;
    const std::vector<TextView> words = wordsOf(address);
    size_t i = 0;
    const TextView newer = newerProvinceIn(words[0]);
    Text province = newer.empty() ? provinceOfWord(words[0]) : Text();
    if (!newer.empty() || !province.empty()) i = 1;
    const size_t districtAt = i;
    Text district;
    if (i < words.size() && endsDistrict(words[i])) {
        district = Text(words[i++]);
        if (i < words.size() && endsWith(district, u"시") && endsWith(words[i], u"구"))
            district += u" " + Text(words[i++]);
    }
    const size_t districtEnd = i;
    // Almost every address names no newer place: it is left as it is at once.
    if (newer.empty() && !mayNameAChange(district)) return std::nullopt;

    const int bookDate = bookDateOf(search.book().dataDate);
    const BookKnows knows = [&](const PlaceName& p) {
        bool found = false;
        search.forEachContaining(bookNeedle(p), [&](int, const Text&) {
            found = true;
            return false;
        });
        return found;
    };
    if (!newer.empty() && words[0].size() > newer.size()) {
        // Glued to what follows (강원특별자치도춘천시): only the province is read here.
        const TextView rest = words[0].substr(newer.size());
        province = bookProvince(newer, rest, bookDate, knows);
        if (province == newer) return std::nullopt;
        notice = province;
        std::vector<Text> out(words.begin(), words.end());
        out[0] = province + Text(rest);
        return joined(out);
    }

    PlaceName place{province, district, {}, {}};
    bool provinceRead = false;
    if (!newer.empty()) {
        place.province = bookProvince(newer, place.district, bookDate, knows);
        provinceRead = place.province != newer;
        if (!provinceRead) place.province = provinceOfWord(newer);
    }

    size_t townAt = words.size(), villageAt = words.size();
    PlaceWord town, village;
    if (i < words.size()) {
        town = endsWithAny(words[i], {u'읍', u'면', u'동', u'가'})
                   ? PlaceWord{Text(words[i]), {}}
                   : placeWord(words[i], {u'동', u'가'});
        if (!town.name.empty()) townAt = i++;
    }
    if (i < words.size() && townAt < words.size()) {
        village = endsWith(words[i], u"리") ? PlaceWord{Text(words[i]), {}}
                                            : placeWord(words[i], {u'리'});
        if (!village.name.empty()) villageAt = i;
    }
    place.town = town.name;
    place.village = village.name;

    const PlaceName written = place;
    const Text placeNotice = readInBookNames(place, bookDate, knows);
    if (placeNotice.empty() && !provinceRead) return std::nullopt;

    std::vector<Text> out;
    if (districtAt > 0)
        out.push_back(provinceRead || place.province != written.province ? place.province
                                                                         : Text(words[0]));
    if (place.district == written.district)
        for (size_t k = districtAt; k < districtEnd; ++k) out.emplace_back(words[k]);
    else if (!place.district.empty())
        out.push_back(place.district);
    for (size_t k = districtEnd; k < words.size(); ++k) {
        if (k == townAt) {
            // A village made a dong is written back as its township and the village.
            if (villageAt == words.size() && !place.village.empty()) {
                out.push_back(place.town);
                out.push_back(place.village + town.lot);
            } else {
                out.push_back(place.town + town.lot);
            }
        } else if (k == villageAt) {
            if (!place.village.empty() || !village.lot.empty())
                out.push_back(place.village + village.lot);
        } else {
            out.emplace_back(words[k]);
        }
    }
    notice = placeNotice;
    if (provinceRead && !notice.starts_with(place.province))
        notice = notice.empty() ? place.province : place.province + u" " + notice;
    return joined(out);
}

}  // namespace mailora
