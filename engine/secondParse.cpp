#include "engine/secondParse.h"

#include "engine/bookFields.h"
#include "engine/cleanup.h"
#include "engine/lotRange.h"
#include "engine/matchPass.h"
#include "engine/matchSteps.h"
#include "engine/parseSteps.h"
#include "engine/provinces.h"
#include "engine/rules/apartmentNameKeys.h"
#include "engine/rules/districtFiledCities.h"
#include "engine/rules/districtLists.h"
#include "engine/rules/dividedCities.h"
#include "engine/rules/formerCityDistricts.h"
#include "engine/rules/numberedGaTowns.h"
#include "engine/rules/villageDongTownships.h"
#include "engine/rules/villageRenames.h"
#include "engine/rules/yonginTownships.h"
#include "engine/wordTests.h"

namespace mailora {
namespace {

// Where a township glued to its village ends (동산면조양2리, 가평읍읍내2리, 가야읍말산리35-2):
// the first 읍 or 면 after the first character with a village ending in 리 after it, a lot
// glued to the village left aside; 0 when there is none. What comes before it is the
// township's name, whatever 동, 가, 로 or 면 it holds.
size_t gluedTownshipEnd(TextView w) {
    size_t lot = w.size();
    while (lot > 0 && (isDigit(w[lot - 1]) || w[lot - 1] == u'-')) --lot;
    w = w.substr(0, lot);
    if (!w.ends_with(u'리')) return 0;
    for (size_t i = 1; i + 2 < w.size(); ++i)
        if (w[i] == u'읍' || w[i] == u'면') return i;
    return 0;
}

// The reading of one address: the words, a cursor over them, and the slots being filled.
class SecondReader {
  public:
    SecondReader(AddressTokens& t, const DistrictIndex& index) : t_(t), index_(index) {}

    // Fills the slots; false when the address cannot be read (it starts with a number).
    bool read();

  private:
    // The current word; callers check atEnd() first.
    Text& cur() { return t_.word(pos_); }
    bool atEnd() const { return pos_ > t_.lastWord; }
    void next() { ++pos_; }

    Text dashesToBlanks(Text text) const;
    void splitWords(const Text& text);
    void readProvince();
    void readDistrictIndex();
    void readDividedCity();
    void readDistrictWord(const DistrictWord& district);
    void readTownWord();
    void readVillageNumberAndBuilding();

    AddressTokens& t_;
    int pos_ = AddressTokens::firstWordSlot;
    const DistrictIndex& index_;
};

Text SecondReader::dashesToBlanks(Text text) const {
    // 서울-강남구-역삼동 is written with dashes for blanks; 317-12 keeps its dash.
    int p = instr(text, u"-");
    if (p > 0 && charAt(text, p - 1) > u'9' && charAt(text, p + 1) > u'9')
        for (int i = 0; i < 4; ++i) text = replaceFirst(1, text, u"-", u" ");
    return text;
}

void SecondReader::splitWords(const Text& text) {
    int slot = AddressTokens::firstWordSlot - 1;
    TextView rest = text;
    auto take = [&] {
        size_t space = rest.find(u' ');
        Text w = trimSpaces(space == TextView::npos ? rest : rest.substr(0, space));
        rest = space == TextView::npos ? TextView{} : rest.substr(space + 1);
        while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
        return w;
    };
    bool more = !rest.empty();
    while (more) {
        more = rest.find(u' ') != TextView::npos;
        Text w = take();
        if (w.empty() || w == u"번지") continue;
        const bool joinsPrevious =
            slot >= AddressTokens::firstWordSlot &&
            (w == u"동" || matchesPattern(w, u"#동") || matchesPattern(w, u"#가"));
        if (joinsPrevious) {
            t_.word(slot) += w;
            continue;
        }
        if (slot == AddressTokens::lastSlot) break;
        if (endsWith(w, u"마을") && !rest.empty() && rest.front() > u'9') {
            more = rest.find(u' ') != TextView::npos;
            w += take();
        }
        t_.word(++slot) = w;
    }
    t_.lastWord = slot;
}

void SecondReader::readProvince() {
    Text& w = t_.word(AddressTokens::firstWordSlot);
    Text lead = left(w, 2);
    if (isProvinceAbbreviation(lead)) {
        t_.province() = fieldNeedle(lead);
        if (w.size() == 2) {
            pos_ = AddressTokens::firstWordSlot + 1;
            return;
        }
        w = mid(w, 3);
        for (const char16_t* suffix : {u"광역시", u"특별시", u"남도", u"북도", u"시", u"도"}) {
            if (startsWith(w, suffix)) {
                w = mid(w, static_cast<int>(std::char_traits<char16_t>::length(suffix)) + 1);
                break;
            }
        }
    } else if (isLongProvincePrefix(lead)) {
        if (oneOf(mid(w, 3, 2), {u"남도", u"북도"})) {
            w = mid(w, 5);
        } else {
            w = mid(w, 1, 1) + mid(w, 3, 1);
            t_.province() = fieldNeedle(w);
            pos_ = AddressTokens::firstWordSlot + 1;
            return;
        }
    } else {
        t_.province().clear();
    }
    pos_ = w.empty() ? AddressTokens::firstWordSlot + 1 : AddressTokens::firstWordSlot;
}

void SecondReader::readDistrictIndex() {
    if (atEnd()) return;
    Text& w = cur();
    const Text needle = left(w, 2) + u",";
    for (const Text& line : index_.lines) {
        if (!contains(line, needle)) continue;
        int second = instr(instr(line, u",") + 1, line, u",");
        Text full = second > 0 ? mid(line, second + 1) : Text();
        if (endsWith(w, u"구") && !filesWithoutDistricts(full))
            full = trimSpaces(full + u" " + mid(w, static_cast<int>(full.size()) + 1));
        t_.searchKey() = SearchKey(full, u"");
        if (w.size() > full.size()) {
            size_t i = 0;
            while (i < full.size() && w[i] == full[i]) ++i;
            w = w.substr(i);
        } else if (!endsWithAny(w, {u'읍', u'면', u'동'})) {
            next();
        }
        return;
    }
    if (endsWith(w, u"시")) {
        t_.searchKey() = SearchKey(u"", u"");
        next();
    }
}

void SecondReader::readDividedCity() {
    SearchKey& key = t_.searchKey();
    if (const DividedCity* city = findDividedCity(key)) {
        if (!city->province.empty()) {
            t_.province() = recordFields({city->province, left(city->city, 3)});
            key.clear();
        }
        const DistrictWord* district =
            atEnd() ? nullptr : findDistrictWord(city->districtList, cur());
        if (district)
            readDistrictWord(*district);
        else
            key = SearchKey(city->otherwise);
        if (city->laterDistrictWord == DividedCity::LaterDistrictWord::passed && !atEnd() &&
            endsWith(cur(), u"구"))
            next();
    }
    if (!atEnd() && endsWith(cur(), u"구")) {
        key = districtWordKey(cur());
        next();
    }
}

void SecondReader::readDistrictWord(const DistrictWord& district) {
    SearchKey& key = t_.searchKey();
    Text& w = cur();
    switch (district.form) {
        case DistrictWord::Form::ownKey:
            // A two-character name gives name + 구; a name with its 구 gives that, and what
            // follows in the word is read next.
            if (w.size() == 2) {
                key = SearchKey(w + u"구", u"");
                next();
            } else if (charAt(w, 3) == u'구') {
                key = SearchKey(left(w, 3), u"");
                w = mid(w, 4);
                if (w.empty()) next();
            }
            break;
        case DistrictWord::Form::cityKey:
            key = SearchKey(district.key);
            next();
            break;
        case DistrictWord::Form::letterInCity:
            key = SearchKey(Text(district.key) + left(w, 1) + u"구", u"");
            next();
            break;
    }
}

void SecondReader::readTownWord() {
    if (atEnd()) return;
    SearchKey& key = t_.searchKey();
    Text& province = t_.province();
    const Text w = cur();
    // The town goes after a district key; otherwise the key so far belongs to the province
    // filter and the town becomes the key.
    auto placeTown = [&](const Text& town) {
        if (key.endsInBoundary()) {
            key.append(town);
        } else {
            if (!isDistrictCityKey(key.joined())) province += key.joined();
            key = SearchKey(town);
        }
    };
    if (endsWithAny(w, {u'동', u'가', u'로'})) {
        placeTown(w);
        next();
        return;
    }
    if (endsWithAny(w, {u'읍', u'면'})) {
        if (isYonginWord(t_.wordOrEmpty(pos_ - 1))) {
            const Text& after = t_.wordOrEmpty(pos_ + 1);
            if (endsWith(after, u"리")) {
                const Text town = remainingYonginTownship(w);
                if (!town.empty()) {
                    key = SearchKey(town, after);
                    t_.villageOrRoad() = after;
                } else {
                    // The villages of the other townships became dongs of some 구.
                    key = SearchKey(u"구", dongOfVillage(after));
                }
                pos_ += 2;
            } else {
                next();
            }
            return;
        }
        key.append(w);
        next();
        if (!atEnd() && endsWith(cur(), u"리")) {
            t_.villageOrRoad() = cur();
            next();
        }
        return;
    }
    for (size_t i = gluedTownshipEnd(w); i < w.size(); ++i) {
        const char16_t c = w[i];
        if (c == u'동' || c == u'가' || c == u'로') {
            placeTown(w.substr(0, i + 1));
            Text rest = w.substr(i + 1);
            if (rest.size() >= 2 && isDigit(rest[0]) && rest[1] == u'가') {
                key.append(rest.substr(0, 2));
                rest = rest.substr(2);
            }
            cur() = rest;
            if (rest.empty()) next();
            return;
        }
        if (c == u'읍' || c == u'면') {
            key.append(w.substr(0, i + 1));
            Text rest = w.substr(i + 1);
            if (endsWith(rest, u"리")) {
                t_.villageOrRoad() = rest;
                next();
            } else {
                cur() = rest;
                if (rest.empty()) next();
            }
            return;
        }
    }
    if (endsWith(t_.wordOrEmpty(pos_ + 1), u"동")) {
        key.append(w + t_.wordOrEmpty(pos_ + 1));
        pos_ += 2;
    } else if (endsWith(w, u"리")) {
        t_.villageOrRoad() = w;
        next();
    } else if (endsWith(key.joined(), u" ")) {
        key = SearchKey(w);
        next();
    } else if (w.size() < 4) {
        key.append(w);
        next();
    }
}

void SecondReader::readVillageNumberAndBuilding() {
    SearchKey& key = t_.searchKey();
    Text& village = t_.villageOrRoad();
    Text w = atEnd() ? Text() : cur();
    auto advance = [&] {
        next();
        w = atEnd() ? Text() : cur();
    };

    if (endsWith(w, u"리")) {
        village = w;
        advance();
    } else if (splitGluedVillage(w, t_)) {
    } else if (w.size() >= 2 && isDigit(w[0]) && w[1] == u'가') {
        key.append(w.substr(0, 2));
        w = w.substr(2);
        if (w.empty()) advance();
    }
    renameVillage(t_);
    replaceTownshipByVillageDong(t_);

    while (isLandBlockWord(w)) advance();
    if (joinLoneMountain(w, t_.wordOrEmpty(pos_ + 1))) next();
    cutToFirstParcel(w);
    const bool mountain = isMountainLot(w);
    if (startsAtMostNine(w) || mountain) {
        auto subFromNext = [&] {
            if (takeSubNumber(t_.wordOrEmpty(pos_ + 1), t_)) next();
        };
        // The numeric value keeps a mountain lot's 산, which the lot ranges test.
        const Text numeric = mountain ? u"산" + numericText(mid(w, 2)) : numericText(w);
        if (readMarkedLot(w, t_)) {
            if (numericValue(t_.subNumber()) == 0) subFromNext();
            advance();
        } else if (isDigit(lastChar(w))) {
            t_.mainNumber() = numeric;
            subFromNext();
            advance();
        } else {
            t_.mainNumber() = numeric;
        }
    }

    while (!t_.mainNumber().empty() && !atEnd() && isParcelNote(w)) advance();
    // The building word and its later words, read more plainly than the tokeniser's
    // readBuilding, readBuildingForm and readLaterWords, on purpose: this reading runs after the
    // first one failed, so it applies no building alias or landmark rule, reads no block out of
    // the name itself, ends "단지" and "아파트" words only by their end (the first reading also
    // takes "아파트" inside a word), and takes a later number as the block without the first
    // reading's lettered-block and "도" forms. A change to one scan is not a change to the other.
    Text& building = t_.building();
    building = w;
    if (!building.empty() && building.size() < 3) {
        building += t_.wordOrEmpty(pos_ + 1);
        next();
    }
    const bool keepName = keepsApartmentName(key, Reading::second);
    Text& block = t_.townOrBlock();
    for (int j = pos_ + 1; j <= t_.lastWord; ++j) {
        const Text& later = t_.wordOrEmpty(j);
        if (endsWith(later, u"단지") || endsWith(later, u"아파트")) {
            if (!keepName) building += later;
            continue;
        }
        if (endsWith(later, u"차")) continue;
        if (startsAtMostNine(later)) {
            block = numericText(later);
            break;
        }
    }
    finishBuilding(t_);
}

bool SecondReader::read() {
    Text text = dashesToBlanks(t_.fullAddress);
    if (text.empty() || atMostNine(text.front())) return false;
    splitWords(text);
    readProvince();
    readDistrictIndex();
    readDividedCity();
    readTownWord();
    readVillageNumberAndBuilding();
    return true;
}

// The key in the form the second match searches for; last is the character it drops.
bool prepareKey(SearchKey& key, char16_t& last) {
    last = u'\0';
    if (key.empty()) return false;
    if (!key.endsInBoundary()) {
        if (spellGaTownWithDong(key, Reading::second)) {
        } else if (const Text& text = key.joined();
                   text.size() >= 3 && matchesPattern(right(text, 3), u"#가동")) {
            key = SearchKey(left(text, static_cast<int>(text.size()) - 3) + u"동" +
                            mid(text, static_cast<int>(text.size()) - 2, 1) + u"가");
        }
        last = key.joined().back();
        if (last == u'동' || key.size() > 2) key.dropLastChar();
    }
    if (!key.hasBoundary()) key = SearchKey(u"", key.joined());
    return true;
}

// The key is prepared once, before the passes.
bool keepKey(AddressTokens&, SearchKey&, char16_t&) {
    return true;
}

// After the key: anything when no character was dropped; after a dropped 동, 동, 본 or at most
// "9"; otherwise the dropped character, 본, 읍, 면, 동, a field boundary or at most "9".
bool acceptsNext(char16_t n, char16_t last) {
    if (last == u'\0') return true;
    if (last == u'동') return n == u'동' || n == u'본' || atMostNine(n);
    return n == last || n == u'본' || n == u'읍' || n == u'면' || n == u'동' ||
           n == bookFieldSeparator || atMostNine(n);
}

bool widenKey(const AddressTokens& t, SearchKey& key) {
    if (dropDistrictFiledCity(key)) return true;
    SearchKey stripped = stripTrailingAtMostNine(key);
    if (stripped.size() < key.size())
        key = stripped;
    else if (!t.villageOrRoad().empty() && key.hasBoundary())
        key = SearchKey(key.district());
    else
        return false;
    return true;
}

// The building filter of the second match; true when a candidate holds the building.
bool filterByBuilding(AddressTokens& t, CandidateList& cands) {
    Text& b = t.building();
    joinBuildingWords(cands, t.searchKey());
    if (cands.keepContaining(b) > 0) return true;
    b = stripNumberBefore(b, u"단지");
    b = stripNumberBefore(b, u"차");
    cands.rewriteEach([](const Text& c) {
        return contains(c, u"단지") ? stripNumberBefore(c, u"단지") : stripNumberBefore(c, u"차");
    });
    cutBuildingAtApartment(t);
    if (cands.keepContaining(b) > 0) return true;
    if (b.size() > 4) {
        b = left(b, 4);
        if (cands.keepContaining(b) > 0) return true;
    }
    return false;
}

PassOutcome narrow(AddressTokens& t, CandidateList& cands, const SearchKey& key, char16_t last) {
    const bool buildingMatched = !t.building().empty() && filterByBuilding(t, cands);
    int lastKept = cands.count();
    bool villageKept = false;
    if (!buildingMatched) {
        const Text& village = t.villageOrRoad();
        if (!village.empty()) {
            int kept = keepVillageField(cands, village);
            if (kept == 0) return agreedResult(cands);
            villageKept = true;
            lastKept = kept;
        }
        if (!villageKept && !cands.empty() && last != u'리') {
            int kept = cands.keepContaining(fieldNeedle(u""));
            lastKept = kept;
        }
    }
    if (lastKept == 1 && cands.count() == 1) return {PassStep::result, 1};

    if (!buildingMatched) {
        if (lastKept == 0) return {PassStep::lastResort, 0};
        if (candidatesAgree(cands) == 0) return {};
        if (t.mainNumber().empty()) {
            // No building, no lot: the place's own record rather than the last range or
            // building of the place.
            if (t.buildingNamed) return {PassStep::result, cands.count()};
            const int own = ownRecordOf(cands, key.joined(), last, t.villageOrRoad());
            return {PassStep::result, own > 0 ? own : cands.count()};
        }
        return {PassStep::result, findLotCandidate(t, cands)};
    }
    return chooseBlock(
        t, cands,
        {.numericOnly = true, .candidatesMustAgree = true, .singleCandidateStands = true});
}

constexpr MatchPlan secondMatch = {
    .prepareKey = keepKey,
    .acceptsNext = acceptsNext,
    .passesCityName = true,
    .widenKey = widenKey,
    .widenedScanLimit = 500,
    .narrowsSearchKey = false,
    .provinceRequired = true,
    .narrow = narrow,
};

// No candidate's range holds the lot: the first record of the book under the key whose range
// holds it, so that a dong filed under a longer name counts (작전동 136 → 작전서운동 131∼146);
// else the place's own record; else, as before, the last candidate.
int chooseBeyondRanges(const AddressTokens& t, SearchContext& ctx, char16_t last) {
    CandidateList& cands = ctx.candidates;
    if (t.villageOrRoad().empty()) {
        const Lot lot = lotOf(t.mainNumber(), t.subNumber());
        Text found;
        ctx.search.forEachContaining(t.searchKey().joined(), [&](int, const Text& record) {
            if (!contains(record, t.province())) return true;
            const std::optional<LotRange> range = parseLotRange(rangeTextOf(record, false));
            if (!range || !rangeCovers(*range, lot)) return true;
            found = record;
            return false;
        });
        if (!found.empty()) {
            cands.clear();
            cands.add(found);
            return 1;
        }
    }
    const int own =
        t.buildingNamed ? 0 : ownRecordOf(cands, t.searchKey().joined(), last, t.villageOrRoad());
    return own > 0 ? own : cands.count();
}

}  // namespace

MatchResult secondParseAndMatch(AddressTokens& t, SearchContext& ctx) {
    // Only the second reading's own renames count: its marks start afresh.
    const Text fullAddress = t.fullAddress;
    t = AddressTokens();
    t.fullAddress = fullAddress;

    SecondReader reader(t, ctx.index);
    if (!reader.read()) return {};

    char16_t last = u'\0';
    if (!prepareKey(t.searchKey(), last)) return {};
    t.searchKey() = SearchKey(normalizeBookLine(t.searchKey().joined()));
    t.building() = normalizeBookLine(t.building());
    t.villageOrRoad() = normalizeBookLine(t.villageOrRoad());

    CandidateList& cands = ctx.candidates;
    t.buildingNamed = !t.building().empty();
    PassOutcome o = matchWithRetries(t, ctx, secondMatch, last);
    if (cands.empty()) return {};
    if (o.step == PassStep::result) {
        // Only the lot choice names a slot past the last: no range held the lot.
        return resultAt(cands,
                        o.index > cands.count() ? chooseBeyondRanges(t, ctx, last) : o.index);
    }
    if (o.step != PassStep::lastResort) return {};
    const SearchKey key = stripTrailingAtMostNine(t.searchKey());
    cands.clear();
    ctx.search.forEachContaining(key.joined(), [&](int, const Text& record) {
        cands.add(record);
        return !cands.full();
    });
    if (cands.empty()) return {};
    return resultAt(cands, cands.count(), true);
}

}  // namespace mailora
