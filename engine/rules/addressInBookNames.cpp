#include "engine/rules/addressInBookNames.h"

#include <vector>

#include "engine/provinces.h"
#include "engine/rules/placeChangeTable.h"
#include "engine/rules/readBookNames.h"
#include "engine/wordTests.h"

namespace mailora {
namespace {

std::vector<Text> wordsOf(TextView text) {
    std::vector<Text> words;
    size_t from = 0;
    for (size_t blank; (blank = text.find(u' ', from)) != TextView::npos; from = blank + 1)
        words.emplace_back(text.substr(from, blank - from));
    words.emplace_back(text.substr(from));
    return words;
}

Text joined(const std::vector<Text>& words) {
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
    for (const ProvinceChange& row : provinceChanges())
        if (w.starts_with(row.newName)) return row.newName;
    return {};
}

// A town or village word may carry its lot glued on (목동123-4): the name and the lot.
struct PlaceWord {
    Text name;
    Text lot;
};

PlaceWord placeWord(const Text& w, std::initializer_list<char16_t> endings) {
    size_t cut = w.size();
    while (cut > 0 && (isDigit(w[cut - 1]) || w[cut - 1] == u'-')) --cut;
    if (cut >= 2 && endsWithAny(TextView(w).substr(0, cut), endings))
        return {w.substr(0, cut), w.substr(cut)};
    return {};
}

bool endsDistrict(TextView w) {
    return endsWithAny(w, {u'시', u'군', u'구'});
}

// The book's record fields of a place, as they stand between carets.
Text bookNeedle(const PlaceName& p) {
    Text needle = p.province.empty() ? Text() : u"^" + p.province;
    for (const Text* part : {&p.district, &p.town, &p.village}) {
        if (part->empty()) continue;
        needle += u"^" + *part;
    }
    return needle + u"^";
}

}  // namespace

Text addressInBookNames(TextView address, const BookSearch& search, Text& notice) {
    notice.clear();
    const int bookDate = bookDateOf(search.book().dataDate);
    const BookKnows knows = [&](const PlaceName& p) {
        bool found = false;
        search.forEachContaining(bookNeedle(p), [&](int, const Text&) {
            found = true;
            return false;
        });
        return found;
    };

    std::vector<Text> words = wordsOf(address);
    size_t i = 0;
    PlaceName place;
    Text writtenProvince;  // the province word as written, when it is one
    if (const TextView newer = newerProvinceIn(words[0]); !newer.empty()) {
        writtenProvince = Text(newer);
        if (words[0].size() > newer.size()) {
            // Glued to what follows (강원특별자치도춘천시): only the province is read here.
            const Text rest = words[0].substr(newer.size());
            const Text province = bookProvince(newer, rest, bookDate, knows);
            if (province == newer) return Text(address);
            words[0] = province + rest;
            notice = province;
            return joined(words);
        }
        i = 1;
    } else if (Text province = provinceOfWord(words[0]); !province.empty()) {
        place.province = province;
        i = 1;
    }

    const size_t districtAt = i;
    if (i < words.size() && endsDistrict(words[i])) {
        place.district = words[i++];
        if (i < words.size() && endsWith(place.district, u"시") && endsWith(words[i], u"구"))
            place.district += u" " + words[i++];
    }
    const size_t districtEnd = i;
    bool provinceRead = false;
    if (!writtenProvince.empty()) {
        place.province = bookProvince(writtenProvince, place.district, bookDate, knows);
        provinceRead = place.province != writtenProvince;
        if (!provinceRead) place.province = provinceOfWord(writtenProvince);
    }

    size_t townAt = words.size(), villageAt = words.size();
    PlaceWord town, village;
    if (i < words.size()) {
        town = endsWithAny(words[i], {u'읍', u'면', u'동', u'가'})
                   ? PlaceWord{words[i], {}}
                   : placeWord(words[i], {u'동', u'가'});
        if (!town.name.empty()) townAt = i++;
    }
    if (i < words.size() && townAt < words.size()) {
        village =
            endsWith(words[i], u"리") ? PlaceWord{words[i], {}} : placeWord(words[i], {u'리'});
        if (!village.name.empty()) villageAt = i;
    }
    place.town = town.name;
    place.village = village.name;

    const PlaceName written = place;
    const Text placeNotice = readInBookNames(place, bookDate, knows);
    if (placeNotice.empty() && !provinceRead) return Text(address);

    std::vector<Text> out;
    if (districtAt > 0)
        out.push_back(provinceRead || place.province != written.province ? place.province
                                                                         : words[0]);
    if (place.district == written.district)
        for (size_t k = districtAt; k < districtEnd; ++k) out.push_back(words[k]);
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
            out.push_back(words[k]);
        }
    }
    notice = placeNotice;
    if (provinceRead && !notice.starts_with(place.province))
        notice = notice.empty() ? place.province : place.province + u" " + notice;
    return joined(out);
}

}  // namespace mailora
