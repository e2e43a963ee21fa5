#include "engine/tokeniser.h"

#include <utility>

#include "engine/inputText.h"

#include "engine/cleanup.h"
#include "engine/gluedWords.h"
#include "engine/parseSteps.h"
#include "engine/provinces.h"
#include "engine/rules/apartmentNameKeys.h"
#include "engine/rules/applyApartmentPrefix.h"
#include "engine/rules/applyBuildingAlias.h"
#include "engine/rules/applyLandmarkRules.h"
#include "engine/rules/boxOfficePlaces.h"
#include "engine/rules/cityDongTownships.h"
#include "engine/rules/citylessProvinces.h"
#include "engine/rules/countyMoves.h"
#include "engine/rules/countyProvinceMoves.h"
#include "engine/rules/districtChanges.h"
#include "engine/rules/letteredBlocks.h"
#include "engine/rules/numberedGaTowns.h"
#include "engine/rules/roadLikeTowns.h"
#include "engine/rules/villageRenames.h"
#include "engine/rules/writtenBlockBuildings.h"
#include "engine/wordTests.h"

namespace mailora {
namespace {

bool matchesAny(TextView w, std::initializer_list<const char16_t*> patterns) {
    for (const char16_t* p : patterns)
        if (matchesPattern(w, p)) return true;
    return false;
}

class Tokeniser {
  public:
    Tokeniser(TextView address, AddressTokens& tokens, const TownFiled& filed)
        : t_(tokens), filed_(filed), text_(address) {
        t_.fullAddress = Text(address);
    }

    Route run(Pass pass) {
        if (contains(text_, u"사서함")) {
            readPostOfficeBox();
            return Route::box;
        }
        // A numbered 가-town written apart restarts the parse on the joined text; every restart
        // removes a blank, so the loop ends.
        while (!parse(pass)) {
        }
        if (pass == Pass::second && t_.roadFlag) {
            // The road was not known: the legal dong and lot in brackets are read instead.
            const Text lotText = bracketLotText();
            if (!lotText.empty()) {
                t_ = AddressTokens();
                t_.fullAddress = lotText;
                text_ = lotText;
                roadSlot_ = 0;
                while (!parse(pass)) {
                }
            }
        }
        if (pass == Pass::second) {
            t_.building().clear();
            t_.clearedMainNumber = std::exchange(t_.mainNumber(), Text());
            return t_.roadFlag ? Route::skipped : Route::local;
        }
        if (t_.roadFlag) return Route::road;
        if (t_.mainNumber().empty()) return Route::local;
        return Route::lot;
    }

  private:
    // For a road-name address that gives its legal dong and lot in brackets (왕십리로
    // 222(행당동 17)): the places before the road and the bracket's, as a lot address; empty
    // when the brackets hold no such thing.
    Text bracketLotText() const;
    void readPostOfficeBox();
    void splitWords();
    int readProvince();
    bool parse(Pass pass);
    // Returns the slot where the lot and building parse continues.
    int classifyTowns(int start);
    bool townshipRule(int k, int& resume);
    bool readRoadNumber();
    // The lot and building reading: a cursor over the words from pos, and its steps in order.
    void parseLotAndBuilding(int pos);
    void advance();
    void readNumberedTown();  // a numbered 가 or 동 word after the town joins the key
    void readVillage();
    void passUnitNotes();  // 통, 반 and 층 notes
    void readLot();
    void passNoteWords();  // words that give only 통, 반 or a village number
    void readBuilding();
    // The block read out of the building (…A12, …아파트3동), or the landmark form of a building
    // that is no apartment. Returns whether a block was read.
    bool readBuildingForm();
    // More of the apartment's name, then its block.
    void readLaterWords(bool blockFromBuilding);

    AddressTokens& t_;
    const TownFiled& filed_;
    Text text_;         // the text being split: the address, joined where a restart joined it
    int roadSlot_ = 0;  // the slot of the road name
    int pos_ = 0;       // the lot and building cursor's slot
    Text cur_;          // the word at the cursor, as the steps have rewritten it
};

// The numeric value of the first run of digits at or after position from; empty when none.
Text boxNumberAfter(TextView text, int from) {
    while (from <= static_cast<int>(text.size()) && !isDigit(charAt(text, from))) ++from;
    if (from > static_cast<int>(text.size())) return {};
    int to = from;
    while (isDigit(charAt(text, to))) ++to;
    return numericText(mid(text, from, to - from));
}

void Tokeniser::readPostOfficeBox() {
    t_.province() = u"사서함";
    if (contains(text_, u"국 사서함")) text_ = replaceAll(text_, u"국 사서함", u"국사서함");
    if (contains(text_, u"국사서함")) {
        int at = 0;
        Text office;
        for (const char16_t* name : {u"우체국", u"우편집중국", u"집중국"}) {
            at = instr(text_, name);
            if (at > 0) {
                office = name;
                break;
            }
        }
        if (at == 0) return;
        if (office == u"집중국") office = u"우편집중국";
        // The office's place name: the characters before it, back to the previous blank, with
        // one blank between them passed over (서대문 우체국 and 서대문우체국 alike).
        int i = at - 1;
        if (charAt(text_, i) == u' ') --i;
        int from = i;
        while (from >= 1 && charAt(text_, from) != u' ') --from;
        const Text name = mid(text_, from + 1, i - from) + office;
        t_.searchKey() = boxOfficeKey(name, text_);
        t_.searchKey().append(u"사서함");
        t_.villageOrRoad() = u"국사서함";
        // The box number, when one follows, picks the office's box range.
        t_.mainNumber() = boxNumberAfter(text_, instr(text_, u"국사서함") + 4);
        return;
    }
    t_.villageOrRoad() = u"사서함";
    t_.mainNumber() = boxNumberAfter(text_, instr(text_, u"사서함") + 3);
    if (t_.mainNumber().empty()) return;
    t_.searchKey() = SearchKey(u"사서함", t_.mainNumber());
}

Text Tokeniser::bracketLotText() const {
    const size_t open = text_.find(u'(');
    const size_t close = open == Text::npos ? Text::npos : text_.find(u')', open);
    if (close == Text::npos || roadSlot_ <= AddressTokens::firstWordSlot) return {};
    const Text inside =
        trimSpaces(replaceAll(text_.substr(open + 1, close - open - 1), u",", u" "));
    // A town, township or village, then its lot: 행당동 17, 행당동17, 내서읍 호계리 12.
    size_t town = Text::npos;
    for (size_t i = 1; i < inside.size() && town == Text::npos; ++i)
        if (oneOf(TextView(&inside[i], 1), {u"동", u"가", u"리"})) town = i;
    if (town == Text::npos) return {};
    size_t digit = town + 1;
    while (digit < inside.size() && !isDigit(inside[digit])) ++digit;
    if (digit == inside.size()) return {};
    Text places;
    for (int k = AddressTokens::firstWordSlot; k < roadSlot_; ++k) places += t_.word(k) + u" ";
    return places + inside;
}

void Tokeniser::splitWords() {
    int slot = AddressTokens::firstWordSlot;
    TextView rest = text_;
    for (;;) {
        size_t space = rest.find(u' ');
        Text w(space == TextView::npos ? rest : rest.substr(0, space));
        rest = space == TextView::npos ? TextView{} : rest.substr(space + 1);
        while (!rest.empty() && rest.front() == u' ') rest.remove_prefix(1);
        while (!rest.empty() && rest.back() == u' ') rest.remove_suffix(1);

        // A town or village glued to its lot number is cut in two (북가좌동317-12). In the last
        // slot there is no room for the number, so the word stays whole there.
        if ((contains(w, u"동") || contains(w, u"리")) && !contains(w, u"폴리") &&
            (isDigit(lastChar(w)) || lastChar(w) == u'-') && slot < AddressTokens::lastSlot) {
            size_t dong = w.find(u'동'), ri = w.find(u'리');
            size_t mark = (dong != Text::npos && ri != Text::npos) ? ri
                          : dong != Text::npos                     ? dong
                                                                   : ri;
            size_t cut = w.size();
            while (cut > mark + 1 && (isDigit(w[cut - 1]) || w[cut - 1] == u'-')) --cut;
            if (cut < w.size()) {
                t_.word(slot++) = w.substr(0, cut);
                w = w.substr(cut);
            }
        }
        t_.word(slot) = w;
        t_.lastWord = slot;
        if (space == TextView::npos || slot == AddressTokens::lastSlot) return;
        ++slot;
    }
}

int Tokeniser::readProvince() {
    const Text& w = t_.word(AddressTokens::firstWordSlot);
    Text lead = left(w, 2);
    if (isProvinceAbbreviation(lead)) {
        t_.province() = lead;
        return AddressTokens::firstWordSlot + 1;
    }
    if (isLongProvincePrefix(lead)) {
        t_.province() = mid(w, 1, 1) + mid(w, 3, 1);  // 경상남도 → 경남
        return AddressTokens::firstWordSlot + 1;
    }
    t_.province().clear();
    return AddressTokens::firstWordSlot;
}

bool Tokeniser::parse(Pass pass) {
    splitWords();
    int start = readProvince();
    int pos = classifyTowns(start);
    if (t_.roadFlag && pass == Pass::first) return readRoadNumber();
    if (!t_.roadFlag) parseLotAndBuilding(pos);
    return true;
}

bool Tokeniser::townshipRule(int k, int& resume) {
    const Text province = t_.province();
    const bool cityless = hasNoCities(province);
    const Text w = t_.wordOrEmpty(k);
    const Text next = t_.wordOrEmpty(k + 1);
    if (!endsWithAny(w, {u'읍', u'면'})) return false;
    const bool roadNext = endsWithAny(next, {u'길', u'로'});
    if (roadNext) {
        t_.roadFlag = true;
        roadSlot_ = k + 1;
    }
    if (!endsWithAny(t_.wordOrEmpty(k - 1), {u'시', u'군', u'구'}) && !cityless) return false;

    if (roadNext) {
        t_.villageOrRoad() = next;
        t_.townOrBlock() = w;
        t_.searchKey() = cityless ? SearchKey() : SearchKey(t_.wordOrEmpty(k - 1));
        resume = k + 2;
        return true;
    }
    if (cityless) {
        t_.searchKey() = citylessKey(province, w);
        resume = k + 1;
        return true;
    }

    Text& prev = t_.word(k - 1);
    prev = renameCity(t_, prev);
    prev = moveCounty(t_, prev, w);
    Text renamed = renameTownship(t_, w, k);
    if (!renamed.empty()) t_.word(k) = renamed;
    const Text& town = t_.word(k);
    const Text& after = t_.wordOrEmpty(k + 1);
    resume = k + 1;
    if (villagesAreCityDongs(prev, town) && !(filed_ && filed_(prev, town))) {
        const Text townDong = dongOfVillage(town);
        if (endsWith(after, u"리")) {
            Text dong = dongOfVillage(after);
            t_.searchKey() = SearchKey(prev, dong);
            t_.markChanged(dong);
            resume = k + 2;
        } else if (filed_ && filed_(prev, townDong)) {
            // The township alone is the dong of its name (남양읍: 남양동).
            t_.searchKey() = SearchKey(prev, townDong);
            t_.markChanged(townDong);
        } else {
            t_.searchKey() = SearchKey(prev, u"");
            t_.markChanged();
        }
    } else if (t_.searchKey().empty()) {
        t_.searchKey() = SearchKey(prev, town);
    }
    moveCountyProvince(t_, prev);
    return true;
}

int Tokeniser::classifyTowns(int start) {
    const Text province = t_.province();
    const bool cityless = hasNoCities(province);
    for (int k = start; k <= t_.lastWord; ++k) {
        int resume = 0;
        if (townshipRule(k, resume)) return resume;
        const Text w = t_.wordOrEmpty(k);
        const Text& prev = t_.wordOrEmpty(k - 1);
        const Text& next = t_.wordOrEmpty(k + 1);
        if (endsWithAny(w, {u'로', u'길'}) && !isRoadLikeTown(w) &&
            !endsWithDigitThen(next, {u'가', u'동'}) &&
            (endsWithAny(prev, {u'시', u'구', u'군', u'읍', u'면'}) || cityless)) {
            t_.villageOrRoad() = w;
            t_.searchKey() = cityless ? SearchKey() : SearchKey(renameCity(t_, prev));
            t_.roadFlag = true;
            roadSlot_ = k;
            return k + 1;
        }
        if (endsWithAny(w, {u'동', u'가', u'로', u'길'}) &&
            (endsWithAny(prev, {u'시', u'구'}) || cityless)) {
            Text town = restructureDistrict(t_, w, k);
            t_.word(k) = town;
            t_.searchKey() =
                cityless ? citylessKey(province, town) : SearchKey(t_.wordOrEmpty(k - 1), town);
            return k + 1;
        }
    }
    return start;
}

bool Tokeniser::readRoadNumber() {
    Text& road = t_.villageOrRoad();
    int j = roadSlot_ + 1;
    Text w = t_.wordOrEmpty(j);
    while (j <= t_.lastWord) {
        // 지하 before the number, apart or glued (개포로 지하 420, 개포로 지하420).
        if (!t_.underground && startsWith(w, u"지하") &&
            isDigit(w.size() == 2 ? charAt(t_.wordOrEmpty(j + 1), 1) : charAt(w, 3))) {
            t_.underground = true;
            if (w.size() == 2)
                w = t_.wordOrEmpty(++j);
            else
                w.erase(0, 2);
            continue;
        }
        if (allDigits(w)) {
            t_.mainNumber() = w;
            if (t_.wordOrEmpty(j + 1) != u"길") break;
            road += w + u"길";
            t_.mainNumber().clear();
            j += 2;
            w = t_.wordOrEmpty(j);
            continue;
        }
        size_t d = 0;
        while (d < w.size() && isDigit(w[d])) ++d;
        t_.mainNumber() = w.substr(0, d);
        Text rest = w.substr(d);
        if (startsWith(rest, u"-") && allDigits(TextView(rest).substr(1))) {
            t_.subNumber() = rest.substr(1);
            break;
        }
        if (startsWith(rest, u"(") || startsWith(rest, u",")) rest.erase(0, 1);
        if (rest == u"길" || charAt(rest, 2) == u'길') {
            road += t_.mainNumber() + (rest == u"길" ? rest : left(rest, 2));
            t_.mainNumber().clear();
            w = t_.wordOrEmpty(++j);
            continue;
        }
        if (startsWith(rest, u"길") && isDigit(charAt(rest, 2))) {
            road += t_.mainNumber() + u"길";
            t_.mainNumber().clear();
            w = rest.substr(1);
            continue;
        }
        if (rest == u"가" || (startsWith(rest, u"가") && isDigit(charAt(rest, 2)))) {
            // A numbered 가-town written apart (종로 1가): join the two words and parse again.
            Text apart = t_.wordOrEmpty(j - 1) + u" " + t_.wordOrEmpty(j);
            Text joined = replaceAll(text_, apart, t_.wordOrEmpty(j - 1) + t_.wordOrEmpty(j));
            if (joined == text_) break;
            text_ = joined;
            t_.roadFlag = false;
            t_.underground = false;
            // What the road reading wrote (key, road, numbers, town) would otherwise stand in the
            // way of the new parse, which sets a key only where none is set.
            t_.clearFields();
            return false;
        }
        break;
    }
    return true;
}

void Tokeniser::parseLotAndBuilding(int pos) {
    pos_ = pos;
    // A rule that took the village into the key (당진읍 읍내리 → 읍내동) left its word empty.
    while (pos_ < t_.lastWord && t_.wordOrEmpty(pos_).empty()) ++pos_;
    cur_ = t_.wordOrEmpty(pos_);
    readNumberedTown();
    readVillage();
    passUnitNotes();
    readLot();
    passNoteWords();
    readBuilding();
    const bool blockFromBuilding = readBuildingForm();
    readLaterWords(blockFromBuilding);
    finishBuilding(t_);
}

void Tokeniser::advance() {
    cur_ = t_.wordOrEmpty(++pos_);
}

void Tokeniser::readNumberedTown() {
    SearchKey& key = t_.searchKey();
    if (endsWithDigitThen(cur_, {u'가', u'동'})) {
        key.append(cur_);
        advance();
    } else if (key.empty() && endsWithDigitThen(t_.wordOrEmpty(pos_ + 1), {u'가', u'동'})) {
        key = SearchKey(cur_ + t_.wordOrEmpty(pos_ + 1));
        ++pos_;
        advance();
    }
    spellGaTownWithDong(key, Reading::first);
}

void Tokeniser::readVillage() {
    if (endsWith(cur_, u"리")) {
        t_.villageOrRoad() = cur_;
        advance();
    } else {
        splitGluedVillage(cur_, t_);
    }
    renameVillage(t_);
}

void Tokeniser::passUnitNotes() {
    // 통, 반 and 층 notes.
    if (matchesPattern(right(cur_, 2), u"#통") && cur_.size() < 4) advance();
    if (matchesPattern(right(cur_, 2), u"#반") && cur_.size() < 6) advance();
    if (matchesPattern(right(cur_, 2), u"#층") && cur_.size() < 4) advance();
}

void Tokeniser::readLot() {
    if (isLandBlockWord(cur_)) {
        while (isLandBlockWord(cur_)) advance();
        return;
    }
    if (joinLoneMountain(cur_, t_.wordOrEmpty(pos_ + 1))) ++pos_;
    if (!startsAtMostNine(cur_) && !isMountainLot(cur_)) return;
    cutToFirstParcel(cur_);
    auto subFromNext = [&] {
        if (takeSubNumber(t_.wordOrEmpty(pos_ + 1), t_)) ++pos_;
    };
    if (readMarkedLot(cur_, t_)) {
        if (numericValue(t_.subNumber()) == 0) subFromNext();
        advance();
    } else if (atMostNine(lastChar(cur_))) {
        t_.mainNumber() = cur_;
        subFromNext();
        advance();
    } else if (endsWith(cur_, u"호")) {
        t_.subNumber() = numericText(cur_);
    } else {
        t_.mainNumber() = cur_;
    }
}

void Tokeniser::passNoteWords() {
    // More parcels, rooms or floors after the lot.
    while (!t_.mainNumber().empty() && pos_ <= t_.lastWord && isParcelNote(cur_)) advance();
    // A 통/반 note and the words that only give 통, 반 or a village number.
    if (matchesAny(cur_, {u"(#/#)", u"(#/##)", u"(##/#)", u"(##/##)", u"#/#", u"#/##", u"##/#",
                          u"##/##"})) {
        advance();
    } else if (matchesAny(cur_, {u"(#/", u"(##/", u"#/", u"##/"})) {
        advance();
        if (matchesAny(cur_, {u"#)", u"##)"}) || isNumeric(cur_)) advance();
    }
    if (contains(cur_, u"통") && contains(cur_, u"반") && !contains(cur_, u"반도")) advance();
    if (endsWithDigitThen(cur_, {u'통'})) advance();
    if (endsWithDigitThen(cur_, {u'반'})) advance();
    if (matchesPattern(cur_, u"#리")) advance();
    if (matchesPattern(cur_, u"#반")) advance();
}

void Tokeniser::readBuilding() {
    Text& building = t_.building();
    building = cur_;
    if (!building.empty() && building.size() < 3) {
        building += t_.wordOrEmpty(pos_ + 1);
        ++pos_;
    }
    if (!building.empty()) applyBuildingAlias(t_);
}

bool Tokeniser::readBuildingForm() {
    Text& building = t_.building();
    Text& block = t_.townOrBlock();
    if (matchesPattern(building, u"*A#*")) {
        size_t a = building.rfind(u'A');
        block = numericText(TextView(building).substr(a + 1));
        building = building.substr(0, a) + u"아파트";
        applyApartmentPrefix(t_);
        return true;
    }
    if (!contains(building, u"아파트")) {
        building = applyLandmarkRules(t_);
        return false;
    }
    bool blockFromBuilding = false;
    int apt = instr(building, u"아파트");
    int mark = instr(apt + 3, building, u"동");
    if (mark == 0) mark = instr(apt + 3, building, u"/");
    if (mark > 0) {
        int first = mark;
        while (first > 1 && isDigit(charAt(building, first - 1))) --first;
        Text digits = mid(building, first, mark - first);
        block = digits.empty() ? Text() : numericText(digits);
        blockFromBuilding = !block.empty();
        building = left(building, first - 1);
    }
    applyApartmentPrefix(t_);
    return blockFromBuilding;
}

void Tokeniser::readLaterWords(bool blockFromBuilding) {
    const SearchKey& key = t_.searchKey();
    Text& building = t_.building();
    Text& block = t_.townOrBlock();
    const bool keepName = keepsApartmentName(key, Reading::first);
    for (int j = pos_ + 1; j <= t_.lastWord; ++j) {
        const Text& w = t_.wordOrEmpty(j);
        if (endsWith(w, u"단지") || contains(w, u"아파트")) {
            if (!keepName) building += w;
            continue;
        }
        if (endsWith(w, u"차")) continue;
        if (startsAtMostNine(w)) {
            // A block read out of the building stays: the number here is then the flat.
            if (!blockFromBuilding) block = keepsBlockAsWritten(building) ? w : numericText(w);
            break;
        }
        if (namesLetteredBlock(w, building, key.joined())) {
            block = replaceAll(w, u"동", u"");
            break;
        }
        if (endsWith(w, u"도")) {
            block = w;
            break;
        }
    }
}

// A period that ends a number (백석동1300.) closes the sentence, not the number.
Text withoutPeriodsAfterNumbers(TextView text) {
    Text out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const bool closes = text[i] == u'.' && i > 0 && isDigit(text[i - 1]) &&
                            (i + 1 == text.size() || text[i + 1] == u' ');
        if (!closes) out += text[i];
    }
    return out;
}

}  // namespace

Text prepareRowAddress(TextView address, TextView detail) {
    Text line = trimSpaces(plainInputText(address)) + u" " + trimSpaces(plainInputText(detail));
    line = replaceAll(line, u"?", u" ");
    return separateGluedWords(
        cleanAddressText(trimSpaces(withoutPeriodsAfterNumbers(upperCase(line)))));
}

Route tokenise(TextView address, AddressTokens& tokens, Pass pass, const TownFiled& filed) {
    return Tokeniser(address, tokens, filed).run(pass);
}

namespace {

// A lot request's place and lot as the service reads them: the search key split into district and
// town, a mountain lot's 산 as the building flag, and the completeness code.
void splitLotPlace(AddressRequest& r, const SearchKey& key) {
    if (dropCitylessProvince(key, r.town)) {
        r.district.clear();
    } else if (!key.hasBoundary()) {
        r.town = key.joined();
        r.district.clear();
    } else {
        r.town = Text(key.afterDistrict());
        r.district = Text(key.district());
    }
    const bool mountain = startsWith(r.mainNumber, u"산");
    if (mountain) r.mainNumber.erase(0, 1);
    r.building = mountain ? u"1" : u"0";
    const bool province = !r.province.empty();
    const bool district = !r.district.empty();
    const bool village = !r.villageOrRoad.empty();
    int code = province ? (district ? (village ? 8 : 7) : (village ? 6 : 5))
                        : (district ? (village ? 4 : 3) : (village ? 2 : 1));
    r.completeness = numberText(code);
}

}  // namespace

AddressRequest requestFor(int row, const AddressTokens& tokens, AddressRequest::Kind kind) {
    AddressRequest r{.kind = kind,
                     .row = row,
                     .province = tokens.province(),
                     .district = tokens.searchKey().joined(),
                     .town = tokens.townOrBlock(),
                     .villageOrRoad = tokens.villageOrRoad(),
                     .mainNumber = tokens.mainNumber(),
                     .subNumber = tokens.subNumber(),
                     .building = tokens.building(),
                     .underground = kind == AddressRequest::Kind::road && tokens.underground};
    if (kind == AddressRequest::Kind::lot) splitLotPlace(r, tokens.searchKey());
    // The search key's field boundary joins district and town inside the engine; no field keeps
    // it.
    for (Text* field : {&r.province, &r.district, &r.town, &r.villageOrRoad, &r.mainNumber,
                        &r.subNumber, &r.building})
        std::erase(*field, bookFieldSeparator);
    return r;
}

Text fieldsText(const AddressTokens& t) {
    return t.searchKey().joined() + u"|" + t.province() + u"|" + t.building() + u"|" +
           t.villageOrRoad() + u"|" + t.mainNumber() + u"|" + t.subNumber() + u"|" +
           t.townOrBlock();
}

const char* routeName(Route route) {
    switch (route) {
        case Route::box:
            return "box";
        case Route::local:
            return "local";
        case Route::road:
            return "road";
        case Route::lot:
            return "lot";
        case Route::skipped:
            return "skipped";
    }
    return "";
}

}  // namespace mailora
