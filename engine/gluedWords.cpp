#include "engine/gluedWords.h"

#include <algorithm>
#include <vector>

#include "engine/provinces.h"
#include "engine/rules/citylessProvinces.h"
#include "engine/rules/districtNames.h"
#include "engine/rules/placeChangeTable.h"
#include "engine/rules/readBookNames.h"
#include "engine/wordTests.h"

namespace mailora {
namespace {

// The written forms of a province that lists glue to the district after them, longest first
// where one begins another.
constexpr TextView provinceForms[] = {
    u"서울특별시",     u"부산광역시", u"대구광역시",     u"인천광역시",     u"광주광역시",
    u"대전광역시",     u"울산광역시", u"세종특별자치시", u"제주특별자치도", u"강원특별자치도",
    u"전북특별자치도", u"경기도",     u"강원도",         u"충청북도",       u"충청남도",
    u"전라북도",       u"전라남도",   u"경상북도",       u"경상남도",       u"제주도",
    u"서울시",         u"부산시",     u"대구시",         u"인천시",         u"대전시",
    u"울산시",         u"서울",       u"부산",           u"대구",           u"인천",
    u"광주",           u"대전",       u"울산",           u"세종",           u"경기",
    u"강원",           u"충북",       u"충남",           u"전북",           u"전남",
    u"경북",           u"경남",       u"제주",
};

// A district of the book, or one that lists write in its newer name (미추홀구, 동탄구,
// 화성특례시).
bool isDistrictWord(TextView w) {
    return isDistrictName(w) ||
           isNewerDistrictWord(w, [](TextView city) { return isDistrictName(city); });
}

bool isHangulWord(TextView w) {
    for (char16_t c : w)
        if (!isHangul(c)) return false;
    return !w.empty();
}

// The longest district name that begins word and is shorter than it; empty when none.
TextView districtPrefixOf(TextView word) {
    if (word.size() < 3) return {};
    for (size_t n = word.size() - 1; n >= 2; --n) {
        const TextView head = word.substr(0, n);
        if (endsWithAny(head, {u'시', u'군', u'구'}) && isDistrictWord(head)) return head;
    }
    return {};
}

// The word without a lot glued to its end (작전동136번지, 말산리35-2); numbered names (마두1동,
// 명동2가, 상계6.7동) keep their numbers.
TextView withoutLot(TextView w) {
    if (w.ends_with(u"번지")) w.remove_suffix(2);
    while (!w.empty() && (isDigit(w.back()) || w.back() == u'-')) w.remove_suffix(1);
    return w;
}

// A township glued to its village (가야읍말산리, 내서읍호계리12): where the township ends; 0
// when the word is no such form.
size_t townshipEnd(TextView w) {
    const TextView place = withoutLot(w);
    if (!isHangulWord(place) || !endsWith(place, u"리")) return 0;
    for (size_t i = 1; i + 2 < place.size(); ++i)
        if (place[i] == u'읍' || place[i] == u'면') return i + 1;
    return 0;
}

// Whether rest, glued after the district, is a place of its own: another district, or a town,
// township or village (a road of three characters or more), a lot number glued to it allowed.
bool startsAPlace(TextView district, TextView rest) {
    if (isDistrictWord(rest) || !districtPrefixOf(rest).empty()) return true;
    TextView place = withoutLot(rest);
    if (place.size() < 2 || !isHangul(place.front())) return false;
    // Numbered dongs joined by a period or a comma (상계6.7동, 숭의1,3동) are one name.
    for (size_t i = 0; i < place.size(); ++i) {
        const char16_t c = place[i];
        const bool joint = (c == u'.' || c == u',') && i > 0 && isDigit(place[i - 1]) &&
                           i + 1 < place.size() && isDigit(place[i + 1]);
        if (!isHangul(c) && !isDigit(c) && c != u'.' && !joint) return false;
    }
    if (endsWithAny(place, {u'동', u'가', u'읍', u'면'})) return true;
    // A 구 has no villages of its own, only in its townships: 동구림리 and 중구1리 are
    // villages' names.
    if (endsWith(place, u"리")) return !endsWith(district, u"구") || townshipEnd(place) > 0;
    return endsWithAny(place, {u'로', u'길'}) && place.size() >= 3;
}

// Whether first begins with form and goes on with a district, or with a town where the
// province has no districts (세종특별자치시조치원읍); then form is split off.
bool splitProvinceForm(TextView form, Text& first, std::vector<Text>& out) {
    if (!startsWith(first, form) || first.size() == form.size()) return false;
    const TextView rest = TextView(first).substr(form.size());
    const bool place = hasNoCities(left(form, 2))
                           ? startsAPlace({}, rest)
                           : isDistrictWord(rest) || !districtPrefixOf(rest).empty();
    if (place) {
        out.emplace_back(form);
        first = Text(rest);
    }
    return true;
}

void splitProvince(Text& first, std::vector<Text>& out) {
    // The newer provinces first: 전남광주통합특별시 begins with 전남.
    for (const ProvinceChange& row : provinceChanges())
        if (splitProvinceForm(row.newName, first, out)) return;
    for (TextView form : provinceForms)
        if (splitProvinceForm(form, first, out)) return;
}

// A city written without its 시 and glued to its dong or township (마산합성동, 진해경화동): the
// city's name with 시; empty when the word is no such form.
Text shortCityPrefixOf(TextView word) {
    for (size_t n = 2; n + 2 <= word.size(); ++n) {
        const Text city = Text(word.substr(0, n)) + u"시";
        if (!isHangulWord(word.substr(0, n)) || !isDistrictName(city)) continue;
        const TextView place = withoutLot(word.substr(n));
        const bool town = endsWithAny(place, {u'동', u'읍', u'면'}) ||
                          (place.size() >= 3 && endsWithDigitThen(place, {u'가'}));
        if (place.size() >= 2 && town && startsAPlace(city, word.substr(n))) return city;
    }
    return {};
}

// A town or village glued to its lot in 번지 (합성동100번지), which the word split leaves whole:
// where the lot begins; 0 when the word is no such form.
size_t lotStart(TextView w) {
    const TextView place = withoutLot(w);
    if (!w.ends_with(u"번지") || place.size() < 2 || !isHangulWord(place) ||
        !endsWithAny(place, {u'동', u'가', u'리'}) || !isDigit(w[place.size()]))
        return 0;
    return place.size();
}

void splitDistricts(Text& w, std::vector<Text>& out) {
    const bool districtSeen =
        std::ranges::any_of(out, [](const Text& word) { return isDistrictWord(word); });
    if (districtPrefixOf(w).empty() && !districtSeen) {
        const Text city = shortCityPrefixOf(w);
        if (city.empty()) return;
        out.push_back(city);
        w = w.substr(city.size() - 1);
    }
    for (;;) {
        const TextView district = districtPrefixOf(w);
        if (district.empty() || !startsAPlace(district, TextView(w).substr(district.size())))
            return;
        out.emplace_back(district);
        w = w.substr(district.size());
    }
}

bool afterDistrict(const std::vector<Text>& out) {
    return !out.empty() && endsWithAny(out.back(), {u'시', u'군', u'구'});
}

// The province of a first word that names a metropolitan city (울산, 울산시, 울산광역시).
TextView metroProvinceOf(TextView w) {
    for (const MetroTownship& t : metroTownships()) {
        if (!startsWith(w, t.province)) continue;
        const TextView rest = w.substr(t.province.size());
        if (rest.empty() || rest == u"시" || rest == u"광역시") return t.province;
    }
    return {};
}

TextView countyOf(TextView province, TextView township) {
    for (const MetroTownship& t : metroTownships())
        if (t.province == province && t.township == township) return t.county;
    return {};
}

// A road glued to its building number (퇴계로100, 동화로12-3): where the number begins; 0 when
// the word is no such form.
size_t roadNumberStart(TextView w) {
    size_t n = w.size();
    while (n > 0 && (isDigit(w[n - 1]) || w[n - 1] == u'-')) --n;
    if (n == w.size() || n < 3 || !isDigit(w[n]) || !isHangulWord(w.substr(0, n))) return 0;
    return endsWithAny(w.substr(0, n), {u'로', u'길'}) ? n : 0;
}

}  // namespace

Text separateGluedWords(TextView line) {
    std::vector<Text> words;
    bool changed = false;
    for (size_t from = 0; from < line.size();) {
        size_t space = line.find(u' ', from);
        if (space == TextView::npos) space = line.size();
        Text w(line.substr(from, space - from));
        from = space + 1;
        // A bracket glued to the number before it (222(행당동 17)) opens words of its own: it
        // never joins the number or a town word.
        const size_t wordsBefore = words.size();
        std::vector<Text> pieces;
        for (size_t open = w.find(u'('); open != Text::npos && open > 0; open = w.find(u'(')) {
            if (!isDigit(w[open - 1])) break;
            pieces.push_back(w.substr(0, open));
            w = w.substr(open);
        }
        if (!w.empty()) pieces.push_back(w);
        for (const Text& piece : pieces) {
            if (const size_t number = roadNumberStart(piece); number > 0) {
                words.push_back(piece.substr(0, number));
                words.push_back(piece.substr(number));
            } else {
                words.push_back(piece);
            }
        }
        changed |= words.size() > wordsBefore + 1;
    }

    std::vector<Text> out;
    bool numberSeen = false;
    for (size_t i = 0; i < words.size(); ++i) {
        Text w = words[i];
        const size_t before = out.size();
        if (!numberSeen) {
            if (i == 0) splitProvince(w, out);
            splitDistricts(w, out);
            // Only a township glued to its district, or written after it: the rules read a
            // township glued to its village alone as they always have.
            // After a district word, only a village with a lot, glued to it or the next word:
            // a lot request needs the township apart.
            const bool gluedHere = out.size() != before;
            const bool lotFollows = withoutLot(w).size() < w.size() ||
                                    (i + 1 < words.size() && startsAtMostNine(words[i + 1]));
            if (afterDistrict(out) && (gluedHere || isDistrictWord(out.back()))) {
                if (const size_t end = townshipEnd(w); end > 0 && (gluedHere || lotFollows)) {
                    out.push_back(w.substr(0, end));
                    w = w.substr(end);
                }
                // The town or village then written apart from its lot.
                if (const size_t lot = lotStart(w); lot > 0) {
                    out.push_back(w.substr(0, lot));
                    w = w.substr(lot);
                }
            }
            // A township written with blanks inside (동 면, 남 면, 부 동 면): the short words
            // after the city or county and the 면 or 읍 are one name.
            if (w == u"면" || w == u"읍") {
                size_t first = out.size();
                while (first > 0 && out.size() - first < 3 && out[first - 1].size() <= 2 &&
                       isHangulWord(out[first - 1]) &&
                       !endsWithAny(out[first - 1], {u'시', u'군', u'구'}))
                    --first;
                if (first < out.size() && first > 0 &&
                    endsWithAny(out[first - 1], {u'시', u'군'})) {
                    for (size_t j = first + 1; j < out.size(); ++j) out[first] += out[j];
                    out.resize(first + 1);
                    out.back() += w;
                    changed = true;
                    continue;
                }
            }
        }
        changed |= out.size() != before;
        numberSeen |= startsAtMostNine(w);
        out.push_back(w);
    }

    // A metropolitan city's township written without its county.
    if (out.size() >= 2 && endsWithAny(out[1], {u'읍', u'면'})) {
        const TextView province = metroProvinceOf(out[0]);
        const TextView county = province.empty() ? TextView() : countyOf(province, out[1]);
        if (!county.empty()) {
            out.insert(out.begin() + 1, Text(county));
            changed = true;
        }
    }
    if (!changed) return Text(line);
    Text joined;
    for (const Text& w : out) joined += (joined.empty() ? Text() : Text(u" ")) + w;
    return joined;
}

}  // namespace mailora
