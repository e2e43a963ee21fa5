#include "engine/matcher.h"

#include "engine/cleanup.h"
#include "engine/matchSteps.h"
#include "engine/rules/buildingVillageRenames.h"
#include "engine/rules/keyRenames.h"
#include "engine/rules/numberedTownStems.h"
#include "engine/rules/pinnedBuildings.h"
#include "engine/rules/unlistedBlocks.h"
#include "engine/rules/wholeTownKeys.h"

namespace mailora {
namespace {

constexpr int firstScanLimit = 500;
constexpr int boxScanLimit = 500;

MatchResult matchBox(AddressTokens& t, SearchContext& ctx) {
    CandidateList& cands = ctx.candidates;
    cands.clear();
    // A box without an office name or number has no key: every record would qualify.
    if (t.searchKey().empty()) return {};
    ctx.search.forEachContaining(t.searchKey(), [&](int, const Text& record) {
        cands.add(record);
        return cands.count() < boxScanLimit;
    });
    if (cands.empty()) return {};
    if (t.villageOrRoad() == u"국사서함") return resultAt(cands, 1);
    if (t.villageOrRoad() == u"사서함") {
        const double boxNumber = numericValue(t.mainNumber());
        for (int i = 1; i <= cands.count(); ++i) {
            int p = instr(cands[i], u"사서함");
            if (numericValue(mid(cands[i], p + 4)) == boxNumber) return resultAt(cands, i);
        }
    }
    return {};
}

// The first scan: records holding the key whose next character is last, at most "9", 본, 읍,
// 면 or "^".
void firstScan(SearchContext& ctx, TextView key, char16_t last) {
    CandidateList& cands = ctx.candidates;
    const size_t keyLength = key.size();
    ctx.search.forEachContaining(key, [&](int, const Text& record) {
        size_t at = TextView(record).find(key) + keyLength;
        char16_t next = at < record.size() ? record[at] : u'\0';
        if (next == last || atMostNine(next) || next == u'본' || next == u'읍' || next == u'면' ||
            next == u'^')
            cands.add(record);
        return cands.count() < firstScanLimit;
    });
}

// The building filter's second try: the building without company marks, estate and phase
// numbers, and the block read out of it; the candidates without their estate and phase numbers.
void normaliseBuildingForRetry(AddressTokens& t, CandidateList& cands) {
    Text& b = t.building();
    if (!contains(b, u"단지")) {
        if (startsWith(b, u"(주)"))
            b = mid(b, 4);
        else if (contains(b, u"(주) "))
            b = replaceFirst(1, b, u"(주) ", u"");
        else if (startsWith(b, u"㈜"))
            b = mid(b, 2);
        else if (contains(b, u"㈜"))
            b = replaceFirst(1, b, u"㈜", u"");
    } else {
        b = stripNumberBefore(b, u"단지");
    }
    if (contains(b, u"차")) b = stripNumberBefore(b, u"차");
    cutBuildingAtApartment(t);
    cands.rewriteEach([](const Text& c) {
        Text out = contains(c, u"단지") ? stripNumberBefore(c, u"단지") : c;
        return contains(out, u"차") ? stripNumberBefore(out, u"차") : out;
    });
}

enum class Step { result, none, retry };

struct LoopOutcome {
    Step step = Step::none;
    int index = 0;
};

// One pass of the non-box match; retry asks for another pass without the building.
LoopOutcome matchOnce(AddressTokens& t, SearchContext& ctx) {
    CandidateList& cands = ctx.candidates;
    cands.clear();
    Text& key = t.searchKey();
    if (key.empty()) return {};

    renameKey(t);

    const char16_t last = lastChar(key);
    if (!searchesWholeTown(key)) key.pop_back();

    firstScan(ctx, key, last);
    if (cands.count() == 1) return {Step::result, 1};
    if (cands.empty()) {
        Text stripped = stripTrailingAtMostNine(key);
        if (stripped.size() == key.size()) return {};
        key = stripped;
        scanKeyFollowedByDigitOr(ctx, key, last, CandidateList::capacity);
        if (cands.empty()) return {};
    }

    if (!t.province().empty()) cands.keepContaining(t.province());

    bool buildingMatched = false;
    if (!t.building().empty()) {
        pinBuilding(t);
        Text& b = t.building();
        joinBuildingWords(cands, key);

        int kept = 0, only = 0;
        for (int i = 1; i <= cands.count(); ++i)
            if (contains(cands[i], b)) ++kept, only = i;
        const bool wholeField = kept == 1 && contains(cands[only], u"^" + b + u"^");
        if (wholeField && !(contains(cands[only], u"(") && !startsWith(b, u"한국도자") &&
                            !contains(b, u"사서함"))) {
            cands.keepContaining(b);
            return {Step::result, 1};
        }
        // A single whole-field hit inside a block list is not trusted: try the other readings.
        if (wholeField) kept = 0;
        if (kept > 0) cands.keepContaining(b);

        if (kept == 0) {
            normaliseBuildingForRetry(t, cands);
            kept = cands.keepContaining(b);
        }
        if (kept == 0 && (contains(b, u"대학") || contains(b, u"아파트"))) {
            b = left(b, 4);
            kept = cands.keepContaining(b);
        }
        buildingMatched = kept > 0;
    }

    const Text& village = t.villageOrRoad();
    if (!village.empty()) {
        if (buildingMatched) {
            if (cands.keepContaining(village) == 0 &&
                cands.keepContaining(villageStem(village)) == 0)
                cands.keepContaining(u"^" + t.building());
        } else if (cands.keepContaining(u"^" + village + u"^") == 0 &&
                   cands.keepContaining(u"^" + villageStem(village) + u"리^") == 0) {
            if (candidatesAgree(cands) == 0) return {};
            return {Step::result, cands.count()};
        }
    }

    if (!buildingMatched) return {Step::result, cands.count()};

    const Text& block = t.townOrBlock();
    if (isUnlistedBlock(t)) return {};
    int chosen = chooseByBlock(cands, block, false);
    if (chosen == 0) return {Step::retry, 0};
    return {Step::result, chosen};
}

// A choice of the last candidate under a key that begins other towns' names must be the town.
int fineChoice(const AddressTokens& t, CandidateList& cands, int index) {
    if (index != cands.count()) return index;
    const Text& key = t.searchKey();
    if (!endsInNumberedTownStem(key)) return index;
    const Text town = key + u"동";
    if (contains(cands[index], town)) return index;
    if (cands.keepContaining(town) == 0) return index;  // nothing better: the choice stands
    return cands.count();
}

}  // namespace

MatchResult matchAddress(AddressTokens& t, SearchContext& ctx) {
    t.searchKey() = normalizeBookLine(t.searchKey());
    t.building() = normalizeBookLine(t.building());
    t.villageOrRoad() = normalizeBookLine(t.villageOrRoad());
    renameVillageByBuilding(t);

    if (t.province() == u"사서함") return matchBox(t, ctx);

    const Text savedKey = t.searchKey();
    for (;;) {
        LoopOutcome outcome = matchOnce(t, ctx);
        if (outcome.step == Step::none) return {};
        if (outcome.step == Step::result)
            return resultAt(ctx.candidates, fineChoice(t, ctx.candidates, outcome.index));
        t.building().clear();
        t.searchKey() = savedKey;
    }
}

}  // namespace mailora
