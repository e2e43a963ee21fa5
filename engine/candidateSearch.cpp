#include "engine/candidateSearch.h"

#include <algorithm>
#include <optional>

#include "engine/addressTokens.h"
#include "engine/bookFields.h"
#include "engine/lotRange.h"
#include "engine/provinces.h"
#include "engine/tokeniser.h"

namespace mailora {
namespace {

// Stands between the two ends of a block list in the building field; the constructor looks for it
// there.
constexpr char16_t tilde = u'\u223C';

// How much each part of the line weighs when a record agrees with it, and what a record loses
// when it contradicts a part the line names. A part the record does not have costs nothing.
namespace weight {
constexpr int province = 2, provinceConflict = -4;
constexpr int district = 5, districtWord = 2, districtConflict = -6;
// Province, district and town agreeing give 2 + 5 + 8 = 15. The same town name in another district
// of that province gives 2 - 6 + 8 = 4, under half of 15, so find drops it.
constexpr int town = 8, townRenamed = 7, townRelated = 6, townConflict = -8;
constexpr int village = 6, villageStem = 4, villageConflict = -3;
constexpr int building = 8, buildingPart = 6, buildingKindless = 4, buildingConflict = -2;
constexpr int lot = 6, lotConflict = -2;
constexpr int block = 2, blockConflict = -1;
}  // namespace weight

// A fragment that finds more buildings than this does not widen a search that a town or village
// already anchors; alone it is read up to the larger cap.
constexpr int selectiveFragmentHits = 300;
constexpr int maxFragmentHits = 5000;

std::vector<Text> fieldsOf(TextView record) {
    std::vector<Text> fields;
    size_t start = 0;
    while (start <= record.size()) {
        size_t end = record.find(bookFieldSeparator, start);
        if (end == TextView::npos) end = record.size();
        fields.emplace_back(record.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::vector<Text> wordsOf(TextView text) {
    std::vector<Text> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == u' ') ++i;
        size_t end = text.find(u' ', i);
        if (end == TextView::npos) end = text.size();
        // Blanks at the end of the text leave i at its size, and this test keeps them from adding
        // an empty word.
        if (end > i) words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

// The words of a prepared line, a lot glued to its town or village split off: 북가좌동317-12 gives
// 북가좌동 and 317-12.
std::vector<Text> splitWords(TextView line) {
    std::vector<Text> words;
    for (Text& w : wordsOf(line)) {
        // Walks back over the digits and hyphens at the end. 103동 ends in neither, so cut stays at
        // the size and the word is left whole for blockWord.
        size_t cut = w.size();
        while (cut > 0 && (isDigit(w[cut - 1]) || w[cut - 1] == u'-')) --cut;
        if (cut < w.size() && cut >= 2 && (w[cut - 1] == u'동' || w[cut - 1] == u'리') &&
            isDigit(w[cut])) {
            words.push_back(w.substr(0, cut));
            words.push_back(w.substr(cut));
        } else {
            words.push_back(std::move(w));
        }
    }
    return words;
}

bool hasDigit(TextView s) {
    return std::any_of(s.begin(), s.end(), isDigit);
}

// Dots and commas go with the digits so that a list of numbers falls as one: 종로1·2 becomes 종로.
void dropTrailingNumber(Text& s) {
    while (!s.empty() &&
           (isDigit(s.back()) || s.back() == u'.' || s.back() == u'·' || s.back() == u',')) {
        s.pop_back();
    }
}

// A town or village name without its suffix and number: 역삼1동, 역삼동 and 역삼 give 역삼;
// 회현동1가 gives 회현; 하안미3리 gives 하안미. Empty when less than two characters remain.
Text nameStem(TextView name) {
    Text s(name);
    const char16_t suffix = s.empty() ? u'\0' : s.back();
    if (suffix == u'동' || suffix == u'가' || suffix == u'리' || suffix == u'읍' ||
        suffix == u'면') {
        s.pop_back();
    }
    const size_t before = s.size();
    dropTrailingNumber(s);
    // In 회현동1가 the number stood between 동 and 가, so 동 is a suffix too. If no number was dropped, 동
    // belongs to the name and stays.
    if (suffix == u'가' && s.size() < before && endsWith(s, u"동")) s.pop_back();
    // 북면 would leave only 북, which is too short to tell places apart, so it has no stem.
    return s.size() >= 2 ? s : Text();
}

bool isTownSuffix(char16_t c) {
    return c == u'동' || c == u'가' || c == u'읍' || c == u'면';
}

// A Hangul word with a place suffix (시, 군, 구, 읍, 면, 동, 가, 리) after at least one more Hangul
// letter, digits allowed before the suffix: 없는동, 역삼1동; not 101동 or 미성빌라.
bool placeShaped(TextView w) {
    auto hangul = [](char16_t c) { return c >= 0xAC00 && c <= 0xD7A3; };
    if (w.size() < 2 || !hangul(w[0])) return false;
    const char16_t last = w.back();
    if (!(isTownSuffix(last) || last == u'리' || last == u'시' || last == u'군' || last == u'구'))
        return false;
    return std::all_of(w.begin(), w.end() - 1, [&](char16_t c) { return hangul(c) || isDigit(c); });
}

// The names of a district field by which a line may name it: 고양시 덕양구 is also 고양시,
// 덕양구, 고양시덕양구, and the stems 고양 and 덕양.
std::vector<Text> districtWords(TextView district) {
    // The full field comes first. A field of one word is not added again below; it only gains its
    // stem.
    std::vector<Text> words{Text(district)};
    const std::vector<Text> parts = wordsOf(district);
    if (parts.size() > 1) {
        Text glued;
        for (const Text& p : parts) glued += p;
        words.push_back(glued);
    }
    for (const Text& p : parts) {
        if (parts.size() > 1) words.push_back(p);
        const char16_t last = lastChar(p);
        // 제주 and 광주 name their provinces, not 제주시 and 경기's 광주시.
        const Text stem = p.substr(0, p.size() - 1);
        // A stem keeps at least two characters, so 중구 adds none. The province test applies to
        // stems of exactly two.
        if (p.size() >= 3 && (last == u'시' || last == u'군' || last == u'구') &&
            !(stem.size() == 2 && isProvinceAbbreviation(stem))) {
            words.push_back(stem);
        }
    }
    return words;
}

// The province a word names: 서울, 서울시, 서울특별시, 경상남도 (경남), 강원특별자치도.
Text provinceWord(TextView w) {
    if (w.size() < 2) return {};
    const TextView two = w.substr(0, 2);
    const TextView rest = w.substr(2);
    if (isProvinceAbbreviation(two) &&
        oneOf(rest, {u"", u"시", u"도", u"특별시", u"광역시", u"특별자치시", u"특별자치도"})) {
        return Text(two);
    }
    // The first and third characters make the abbreviation, 경 and 남 for 경상남도; the length test
    // keeps both in range.
    if (isLongProvincePrefix(two) && w.size() >= 4 && (w.back() == u'도')) return Text{w[0], w[2]};
    return {};
}

// A lot as a line writes it: 665, 317-12, 산85-4, 665번지.
std::optional<Lot> lotWord(TextView w) {
    // Accepts the word only when the whole of it is a lot: an optional 산, digits, then an optional
    // hyphen with more digits. 산85-4 gives main 산85 and sub 4.
    Text s(w);
    if (endsWith(s, u"번지")) s.resize(s.size() - 2);
    size_t i = 0;
    if (i < s.size() && s[i] == u'산') ++i;
    const size_t digits = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    // 산 alone, or a word that starts with another letter, has no digits here and is no lot.
    if (i == digits) return std::nullopt;
    const Text main = s.substr(0, i);
    Text sub;
    if (i < s.size() && s[i] == u'-') {
        const size_t from = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        sub = s.substr(from, i - from);
    }
    // Anything left over rejects the word, so 201호 and 317-12-1 are not read as lots.
    if (i != s.size()) return std::nullopt;
    return lotOf(main, sub);
}

// An apartment block as a line writes it: 103동.
double blockWord(TextView w) {
    // Zero stands for no block, and callers test for more than zero. 역삼1동 fails the digit test
    // below and goes on to be read as a place.
    if (w.size() < 2 || w.back() != u'동') return 0;
    const TextView digits = w.substr(0, w.size() - 1);
    if (!std::all_of(digits.begin(), digits.end(), isDigit)) return 0;
    return numericValue(digits);
}

// A detail the book never names: 201호, 3층, 5통, 2반, (1/2).
bool detailWord(TextView w) {
    // The leading digit is required, so a place or building name that merely ends in a number is
    // not taken for a detail.
    if (w.empty() || !isDigit(w.front())) return false;
    const char16_t last = w.back();
    return last == u'호' || last == u'층' || last == u'통' || last == u'반' || isDigit(last) ||
           last == u')';
}

Text withoutBrackets(TextView w) {
    Text s;
    for (char16_t c : w)
        if (c != u'(' && c != u')' && c != u',' && c != u'.') s += c;
    return s;
}

// A building name without the kind of building it is: 래미안아파트 gives 래미안.
Text buildingCore(TextView name) {
    for (TextView kind : {TextView(u"아파트"), TextView(u"빌딩"), TextView(u"빌라"),
                          TextView(u"오피스텔"), TextView(u"맨션")}) {
        // At least two characters must remain in front of the kind; a shorter rest would be found
        // in far too many building names.
        if (endsWith(name, kind) && name.size() >= kind.size() + 2)
            return Text(name.substr(0, name.size() - kind.size()));
    }
    return {};
}

void addUnique(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}
// Empty texts are ignored, so read can pass on the result of buildingCore without testing whether
// there was a core.
void addUnique(std::vector<Text>& texts, TextView text) {
    if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
        texts.emplace_back(text);
}

// The pointer leads into the map itself. It stays valid because the maps do not change after
// construction, and read uses it as the identity of a word's list.
template <typename Map>
const std::vector<int>* listOf(const Map& map, const Text& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// One book record, parsed once by the constructor. An id of -1 means the record leaves that field
// empty; other ids index the per-province and per-district lists.
struct CandidateSearch::Entry {
    int province = -1;
    int district = -1;
    Text town, townStem;
    Text village, villageStem;
    Text building;      // as the book writes it, blocks included
    Text buildingName;  // before its block list
    Text rangeText;
    // Without a range the line's lot neither earns nor costs the record anything.
    std::optional<LotRange> range;
    bool blockRange = false;
    double blockLow = 0, blockHigh = 0;
};

// What one line names. A word may stand under several kinds at once, since 고양 or a town name alone
// does not say which place is meant; scoreOf settles it record by record.
struct CandidateSearch::Reading {
    struct TownTerm {
        Text name;
        Text stem;
        bool suffixed = false;  // ends in 동, 가, 읍 or 면: a whole name
        bool numbered = false;  // 쌍문1동: an administrative dong
        bool renamed = false;   // the rename rules' name for a word the line writes otherwise
    };
    std::vector<int> provinces;
    std::vector<int> districts;                          // every district some word names
    // Points into districtsByWord_, one list per distinct word, so that scoreOf can count how many
    // of the line's district words fit a record.
    std::vector<const std::vector<int>*> districtWords;  // the districts of each such word
    std::vector<TownTerm> towns;
    std::vector<Text> villages, villageStems;
    std::vector<Text> fragments, cores;
    std::optional<Lot> lot;
    double block = 0;
};

Text agreedText(unsigned agreed) {
    // The table's order is the output's order. scoreOf sets at most one of the four town bits, one
    // of the village bits and one of the building bits, so each kind of part appears once.
    static constexpr std::pair<AgreedPart, const char16_t*> names[] = {
        {AgreedPart::province, u"시도"},    {AgreedPart::district, u"시군구"},
        {AgreedPart::town, u"읍면동"},      {AgreedPart::townLegal, u"법정동"},
        {AgreedPart::townAdmin, u"행정동"}, {AgreedPart::townStem, u"읍면동(일부)"},
        {AgreedPart::village, u"리"},       {AgreedPart::villageStem, u"리(일부)"},
        {AgreedPart::building, u"건물"},    {AgreedPart::buildingPart, u"건물(일부)"},
        {AgreedPart::lot, u"번지"},         {AgreedPart::block, u"아파트동"},
    };
    Text text;
    for (const auto& [part, name] : names) {
        if ((agreed & static_cast<unsigned>(part)) == 0) continue;
        if (!text.empty()) text += u' ';
        text += name;
    }
    return text;
}

// Only a reference to the book is kept, and candidateOf reads its records again by position.
// Changing the book afterwards would put entries and records out of step.
CandidateSearch::CandidateSearch(const PostcodeBook& book) : book_(book) {
    std::unordered_map<Text, int> districtIds;
    entries_.resize(book.records.size());
    buildings_.records.resize(book.records.size());
    for (size_t i = 0; i < book.records.size(); ++i) {
        const std::vector<Text> f = fieldsOf(book.records[i]);
        // A record with fewer fields reads as having empty ones. The shared empty text is static
        // because the lambda returns a reference.
        auto field = [&](size_t n) -> const Text& {
            static const Text none;
            return n < f.size() ? f[n] : none;
        };
        Entry& e = entries_[i];
        const int n = static_cast<int>(i);
        if (!field(1).empty()) {
            // The next id is the current number of lists, and a new province gets its list
            // straight away, so an id is always a valid index.
            auto [it, added] =
                provinceIds_.try_emplace(field(1), static_cast<int>(entriesByProvince_.size()));
            if (added) entriesByProvince_.emplace_back();
            e.province = it->second;
            entriesByProvince_[e.province].push_back(n);
        }
        if (!field(2).empty()) {
            // The name and the list are added together, which lets one id index both
            // districtNames_ and entriesByDistrict_.
            auto [it, added] =
                districtIds.try_emplace(field(2), static_cast<int>(districtNames_.size()));
            if (added) {
                districtNames_.push_back(field(2));
                entriesByDistrict_.emplace_back();
                // A word can belong to several districts: 고양시 is filed for each of that city's
                // districts, and read takes them all.
                for (const Text& w : districtWords(field(2)))
                    addUnique(districtsByWord_[w], it->second);
            }
            e.district = it->second;
            entriesByDistrict_[e.district].push_back(n);
        }
        e.town = field(3);
        e.townStem = nameStem(e.town);
        if (!e.town.empty()) entriesByTown_[e.town].push_back(n);
        // Empty stems stay out of the map, so find can look up a town term that has no stem and
        // simply get nothing.
        if (!e.townStem.empty()) entriesByTownStem_[e.townStem].push_back(n);
        e.village = field(4);
        // The field may hold something other than a 리. Such a text is kept in the entry but is not
        // searchable as a village, and candidateOf leaves it out of the place name.
        if (endsWith(e.village, u"리")) {
            e.villageStem = nameStem(e.village);
            entriesByVillage_[e.village].push_back(n);
            if (!e.villageStem.empty()) entriesByVillageStem_[e.villageStem].push_back(n);
        }
        e.rangeText = field(5);
        e.range = parseLotRange(e.rangeText);
        e.building = field(6);
        // Without a bracket find gives npos and the whole text is the name.
        e.buildingName = e.building.substr(0, e.building.find(u'('));
        const size_t open = e.building.find(u'(');
        // The search starts at the bracket, so a tilde earlier in the building name is not taken
        // for a block range.
        const size_t t = e.building.find(tilde, open == Text::npos ? 0 : open);
        if (open != Text::npos && t != Text::npos) {
            e.blockLow = numericValue(TextView(e.building).substr(open + 1));
            e.blockHigh = numericValue(TextView(e.building).substr(t + 1));
            // A missing or reversed end leaves blockRange false, and the record's blocks are then
            // ignored in scoring.
            e.blockRange = e.blockLow > 0 && e.blockHigh >= e.blockLow;
        }
        buildings_.records[i] = e.building;
    }
    // Built after the loop, when every building text is in place. The index is declared after
    // buildings_ and is therefore destroyed before it.
    buildingIndex_ = std::make_unique<BookIndex>(buildings_);
}

// Defined here because the vector of entries needs the complete Entry type, which the header only
// declares.
CandidateSearch::~CandidateSearch() = default;

CandidateSearch::Reading CandidateSearch::read(TextView address, TextView detail) const {
    Reading r;
    const Text line = prepareRowAddress(address, detail);
    AddressTokens tokens;
    tokenise(line, tokens, Pass::first, [this](TextView city, TextView town) {
        const auto it = entriesByTown_.find(Text(town));
        if (it == entriesByTown_.end()) return false;
        return std::any_of(it->second.begin(), it->second.end(), [&](int n) {
            const Entry& e = entries_[n];
            return e.district >= 0 && districtNames_[e.district] == city;
        });
    });

    auto addDistricts = [&](const std::vector<int>* ids) {
        if (std::find(r.districtWords.begin(), r.districtWords.end(), ids) != r.districtWords.end())
            return;
        r.districtWords.push_back(ids);
        for (int id : *ids) addUnique(r.districts, id);
    };
    auto addTown = [&](TextView name, bool renamed = false) {
        if (name.empty()) return;
        for (const Reading::TownTerm& t : r.towns)
            if (t.name == name) return;
        Reading::TownTerm term;
        term.renamed = renamed;
        term.name = Text(name);
        term.stem = nameStem(name);
        term.suffixed = isTownSuffix(name.back());
        term.numbered = hasDigit(name);
        r.towns.push_back(std::move(term));
    };
    // A word that names a place of the book is read as every place it may name; the scoring
    // then prefers the records that agree with most of the line.
    auto placeWord = [&](const Text& w) {
        bool named = false;
        const Text province = provinceWord(w);
        if (auto it = provinceIds_.find(province); !province.empty() && it != provinceIds_.end()) {
            addUnique(r.provinces, it->second);
            named = true;
        }
        if (const std::vector<int>* ids = listOf(districtsByWord_, w)) {
            addDistricts(ids);
            named = true;
        }
        // 부산 names the province, not 경기 오산시's 부산동; 광주시 is also 경기's city.
        if (!province.empty()) return named;
        const Text stem = nameStem(w);
        if (entriesByTown_.count(w) || (!stem.empty() && entriesByTownStem_.count(stem))) {
            addTown(w);
            named = true;
        }
        if (entriesByVillage_.count(w)) {
            addUnique(r.villages, w);
            named = true;
        }
        if (!stem.empty() && entriesByVillageStem_.count(stem) && (endsWith(w, u"리") || !named)) {
            addUnique(r.villageStems, stem);
            named = true;
        }
        return named;
    };

    // The words as the line writes them (the tokeniser's words carry its renames), a number
    // glued to its town or village split off as the tokeniser splits it.
    for (const Text& w : splitWords(line)) {
        if (auto lot = lotWord(w)) {
            if (!r.lot) r.lot = lot;
            continue;
        }
        if (const double block = blockWord(w); block > 0) {
            if (r.block == 0) r.block = block;
            continue;
        }
        if (detailWord(w) || placeWord(w)) continue;
        const Text fragment = withoutBrackets(w);
        if (fragment.size() < 2 || isDigit(fragment.front())) continue;
        addUnique(r.fragments, fragment);
        addUnique(r.cores, buildingCore(fragment));
    }

    // What the tokeniser's rename rules made of the district and town (봉천1동 is now 보라매동).
    if (!tokens.roadFlag) {
        const SearchKey& key = tokens.searchKey();
        if (key.hasBoundary() && !contains(key.joined(), u"사서함")) {
            if (const std::vector<int>* ids = listOf(districtsByWord_, Text(key.district()));
                ids && r.districtWords.empty()) {
                addDistricts(ids);
            }
            const Text town(key.lastNamedField());
            if (entriesByTown_.count(town)) addTown(town, true);
        }
        const Text& village = tokens.villageOrRoad();
        if (endsWith(village, u"리") && entriesByVillage_.count(village))
            addUnique(r.villages, village);
    }
    return r;
}

// Adds up one result per part the line names; parts the line is silent about are skipped. The bits
// in agreed are reset here, so the caller's value does not matter.
int CandidateSearch::scoreOf(const Entry& e, const Reading& r, unsigned& agreed) const {
    int score = 0;
    agreed = 0;
    auto agree = [&](AgreedPart part, int w) {
        agreed |= static_cast<unsigned>(part);
        score += w;
    };
    auto has = [](const auto& list, const auto& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };

    if (!r.provinces.empty()) {
        if (has(r.provinces, e.province))
            agree(AgreedPart::province, weight::province);
        else
            score += weight::provinceConflict;
    }
    if (!r.districtWords.empty()) {
        // 창원시 의창구: both words agree with 의창구's records, one with 마산합포구's.
        int agreeing = 0;
        for (const std::vector<int>* ids : r.districtWords) agreeing += has(*ids, e.district);
        const int other = static_cast<int>(r.districtWords.size()) - agreeing;
        if (agreeing > 0) {
            agree(AgreedPart::district, weight::district);
            // Two district words that both fit give 5 + 2 × (2 - 1 - 0) = 7; one that fits beside
            // one that does not gives 5 + 2 × (1 - 1 - 1) = 3.
            score += weight::districtWord * (agreeing - 1 - other);
        } else if (e.district >= 0) {
            score += weight::districtConflict;
        }
    }
    if (!r.towns.empty()) {
        std::optional<AgreedPart> best;
        bool renamed = false;
        for (const Reading::TownTerm& t : r.towns) {
            if (t.name == e.town) {
                best = AgreedPart::town;
                renamed = t.renamed;
                break;
            }
            // A stem match is only remembered, and the first one kept, because a later term may
            // still match the full name and end the loop.
            if (best || t.stem.empty() || t.stem != e.townStem) continue;
            const bool recordNumbered = hasDigit(e.town);
            // For the line's 쌍문동 the record 쌍문1동 is townAdmin, and the other way round it is
            // townLegal. The remaining pairs, such as 쌍문1동 and 쌍문2동, share only the stem. All
            // three weigh the same.
            if (t.suffixed && !t.numbered && recordNumbered)
                best = AgreedPart::townAdmin;
            else if (t.numbered && !recordNumbered)
                best = AgreedPart::townLegal;
            else
                best = AgreedPart::townStem;
        }
        if (!best)
            score += weight::townConflict;
        else
            agree(*best, *best != AgreedPart::town ? weight::townRelated
                         : renamed                 ? weight::townRenamed
                                                   : weight::town);
    }
    // The full name is tried before the stem, so 하안미3리 earns 6 from its own records and 4 from
    // those of 하안미1리. A record without a village loses nothing.
    if (!r.villages.empty() || !r.villageStems.empty()) {
        if (!e.village.empty() && has(r.villages, e.village))
            agree(AgreedPart::village, weight::village);
        else if (!e.villageStem.empty() && has(r.villageStems, e.villageStem))
            agree(AgreedPart::villageStem, weight::villageStem);
        else if (!e.village.empty())
            score += weight::villageConflict;
    }
    if (!r.fragments.empty() && !e.building.empty()) {
        // The name without its kind (미성 of 미성빌라) counts less: 미성아파트 is another building.
        bool whole = false, part = false, kindless = false;
        // All fragments are looked at before anything is scored, and only the strongest match
        // counts, so a name written in several words does not earn its weight several times.
        for (const Text& f : r.fragments) {
            if (f == e.buildingName || f == e.building) whole = true;
            if (contains(e.building, f)) part = true;
        }
        for (const Text& c : r.cores) {
            if (c == e.buildingName) whole = true;
            if (contains(e.building, c)) kindless = true;
        }
        if (whole)
            agree(AgreedPart::building, weight::building);
        else if (part)
            agree(AgreedPart::buildingPart, weight::buildingPart);
        else if (kindless)
            agree(AgreedPart::buildingPart, weight::buildingKindless);
        else
            score += weight::buildingConflict;
    }
    // On top of 15 for the place, a lot inside the range gives 21 and one outside gives 13. As 13
    // is more than half of 21, the town's other ranges stay in the list.
    if (r.lot && e.range) {
        if (rangeCovers(*e.range, *r.lot))
            agree(AgreedPart::lot, weight::lot);
        else
            score += weight::lotConflict;
    }
    // With blocks 101 to 110, block 103 earns 2 and block 115 costs 1.
    if (r.block > 0 && e.blockRange) {
        if (r.block >= e.blockLow && r.block <= e.blockHigh)
            agree(AgreedPart::block, weight::block);
        else
            score += weight::blockConflict;
    }
    return score;
}

Candidate CandidateSearch::candidateOf(int n, int score, unsigned agreed) const {
    const Entry& e = entries_[n];
    const std::vector<Text> f = fieldsOf(book_.records[n]);
    Candidate c;
    // Positions count from 0 here, record numbers from 1.
    c.record = n + 1;
    c.postcode = f[0];
    c.score = score;
    c.agreed = agreed;
    // The place name takes the village only when it is a 리; any other text in that field goes into
    // place below, ahead of the range and the building.
    for (size_t i : {size_t(1), size_t(2), size_t(3), size_t(4)}) {
        if (i >= f.size() || f[i].empty() || (i == 4 && !endsWith(f[i], u"리"))) continue;
        if (!c.placeName.empty()) c.placeName += u' ';
        c.placeName += f[i];
    }
    c.place = c.placeName;
    if (!e.village.empty() && !endsWith(e.village, u"리")) c.place += u' ' + e.village;
    for (const Text* extra : {&e.rangeText, &e.building})
        if (!extra->empty()) c.place += u' ' + *extra;
    return c;
}

std::vector<Candidate> CandidateSearch::find(TextView address, TextView detail, int limit) const {
    // Also keeps a negative limit from turning into a huge size_t further down.
    if (limit <= 0) return {};
    const Reading r = read(address, detail);

    std::vector<int> pool;
    // A record can be reached through its town, its stem and its building; the flags let it into
    // the pool once, so it is scored and listed once.
    std::vector<char> seen(entries_.size(), 0);
    auto take = [&](const std::vector<int>& list) {
        for (int n : list) {
            if (seen[n]) continue;
            seen[n] = 1;
            pool.push_back(n);
        }
    };
    for (const Reading::TownTerm& t : r.towns) {
        if (const std::vector<int>* list = listOf(entriesByTown_, t.name)) take(*list);
        if (const std::vector<int>* list = listOf(entriesByTownStem_, t.stem)) take(*list);
    }
    for (const Text& v : r.villages)
        if (const std::vector<int>* list = listOf(entriesByVillage_, v)) take(*list);
    for (const Text& v : r.villageStems)
        if (const std::vector<int>* list = listOf(entriesByVillageStem_, v)) take(*list);

    // Decided before the fragments are searched, so the hits of one fragment do not lower the cap
    // for the next.
    const bool anchored = !pool.empty();
    const int cap = anchored ? selectiveFragmentHits : maxFragmentHits;
    std::vector<const Text*> needles;
    for (const Text& f : r.fragments) needles.push_back(&f);
    for (const Text& c : r.cores) needles.push_back(&c);
    for (const Text* needle : needles) {
        std::vector<int> hits;
        buildingIndex_->forEachContaining(*needle, [&](int recordNumber, const Text&) {
            hits.push_back(recordNumber - 1);
            // Asks for hits until there is one more than the cap. With a cap of 300 the 301st ends
            // the search, and the test below then discards the whole list, not just the surplus.
            return static_cast<int>(hits.size()) <= cap;
        });
        if (static_cast<int>(hits.size()) <= cap) take(hits);
    }
    // A whole district is listed only when no town, village or building gave a record.
    if (pool.empty())
        for (int d : r.districts) take(entriesByDistrict_[d]);
    // A province alone lists its records; beside words the book does not know it would list
    // records that agree with nothing else.
    if (pool.empty() && r.fragments.empty())
        for (int p : r.provinces) take(entriesByProvince_[p]);

    struct Ranked {
        int score;
        int extras;  // parts the record has that the line does not ask about
        int entry;
        unsigned agreed;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(pool.size());
    for (int n : pool) {
        unsigned agreed = 0;
        const int score = scoreOf(entries_[n], r, agreed);
        // Records whose conflicts outweigh or cancel their agreements go here, so every score that
        // is ranked is positive.
        if (score <= 0 || agreed == 0) continue;
        const Entry& e = entries_[n];
        // Breaks ties in favour of the plainer record: if the line gives no lot, a record without
        // a range comes before one of equal score that has one.
        const int extras = (e.range && !(agreed & static_cast<unsigned>(AgreedPart::lot))) +
                           (!e.building.empty() && r.fragments.empty()) +
                           (!e.village.empty() && r.villages.empty() && r.villageStems.empty());
        ranked.push_back({score, extras, n, agreed});
    }
    // A record that scores less than half the best contradicts what the line names (북면 of
    // another county when the line names 울릉군): it is no candidate beside those that agree.
    int best = 0;
    for (const Ranked& c : ranked) best = std::max(best, c.score);
    // With a best score of 15 a record with 8 stays, as 16 is not below 15, and one with 7 goes.
    // Doubling avoids rounding the half.
    std::erase_if(ranked, [best](const Ranked& c) { return c.score * 2 < best; });
    const size_t shown = std::min(ranked.size(), static_cast<size_t>(limit));
    // Only the records to be shown are put in order. partial_sort is not stable, so book order is
    // the last key and equal records come out the same way each time.
    std::partial_sort(ranked.begin(), ranked.begin() + shown, ranked.end(),
                      [](const Ranked& a, const Ranked& b) {
                          if (a.score != b.score) return a.score > b.score;
                          if (a.extras != b.extras) return a.extras < b.extras;
                          return a.entry < b.entry;
                      });
    std::vector<Candidate> result;
    result.reserve(shown);
    for (size_t i = 0; i < shown; ++i)
        result.push_back(candidateOf(ranked[i].entry, ranked[i].score, ranked[i].agreed));
    return result;
}

Text CandidateSearch::correctedAddress(TextView address, const Candidate& candidate) const {
    const std::vector<Text> words = wordsOf(address);
    // A word shaped as a place name that the book does not know (서울 강동구 없는동) is the word
    // the chosen record stands for: it goes too, as long as the record names a place at its
    // position.
    const size_t placeWords = wordsOf(candidate.placeName).size();
    size_t first = 0;
    for (; first < words.size(); ++first) {
        const Text w = upperCase(words[first]);
        const Text stem = nameStem(w);
        const bool place = !provinceWord(w).empty() || districtsByWord_.count(w) ||
                           entriesByTown_.count(w) || entriesByVillage_.count(w) ||
                           (!stem.empty() && (entriesByTownStem_.count(stem) ||
                                              entriesByVillageStem_.count(stem))) ||
                           (first < placeWords && placeShaped(w));
        if (!place) break;
    }
    Text result = candidate.placeName;
    for (size_t i = first; i < words.size(); ++i) result += u' ' + words[i];
    return result;
}

}  // namespace mailora
