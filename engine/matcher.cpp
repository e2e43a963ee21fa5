#include "engine/matcher.h"

#include "engine/bookFields.h"
#include "engine/cleanup.h"
#include "engine/lotRange.h"
#include "engine/matchPass.h"
#include "engine/matchSteps.h"
#include "engine/rules/buildingVillageRenames.h"
#include "engine/rules/keyRenames.h"
#include "engine/rules/numberedTownStems.h"
#include "engine/rules/pinnedBuildings.h"
#include "engine/rules/trustedBlockListBuildings.h"
#include "engine/rules/wholeTownKeys.h"

namespace mailora {
namespace {

constexpr int boxScanLimit = 500;

// The first office record whose box range (the field after its "사서함^") holds the box
// number; the first record when there is no number or no range holds it.
int boxRangeHolding(const CandidateList& cands, const AddressTokens& t) {
    if (t.mainNumber().empty()) return 1;
    const Lot box = lotOf(t.mainNumber(), u"");
    for (int i = 1; i <= cands.count(); ++i) {
        TextView c(cands[i]);
        const size_t at = c.find(fieldEndNeedle(u"사서함"));
        if (at == TextView::npos) continue;
        const size_t from = at + 4;
        const std::optional<LotRange> range =
            parseLotRange(c.substr(from, c.find(bookFieldSeparator, from) - from));
        if (range && rangeCovers(*range, box)) return i;
    }
    return 1;
}

MatchResult matchBox(AddressTokens& t, SearchContext& ctx) {
    CandidateList& cands = ctx.candidates;
    cands.clear();
    // A box without an office name or number has no key: every record would qualify.
    if (t.searchKey().empty()) return {};
    ctx.search.forEachContaining(t.searchKey().joined(), [&](int, const Text& record) {
        cands.add(record);
        return cands.count() < boxScanLimit;
    });
    if (cands.empty()) return {};
    if (t.villageOrRoad() == u"국사서함") return resultAt(cands, boxRangeHolding(cands, t));
    if (t.villageOrRoad() == u"사서함") {
        const double boxNumber = numericValue(t.mainNumber());
        for (int i = 1; i <= cands.count(); ++i) {
            int p = instr(cands[i], u"사서함");
            if (numericValue(mid(cands[i], p + 4)) == boxNumber) return resultAt(cands, i);
        }
    }
    return {};
}

// The key without its last character, which the first scan then expects after it.
bool prepareKey(AddressTokens& t, SearchKey& key, char16_t& last) {
    if (key.empty()) return false;
    renameKey(key, t);
    last = lastChar(key.joined());
    if (!searchesWholeTown(key)) key.dropLastChar();
    return true;
}

// After the key: the dropped character, at most "9", 본, 읍, 면 or a field boundary.
bool acceptsNext(char16_t next, char16_t last) {
    return next == last || atMostNine(next) || next == u'본' || next == u'읍' || next == u'면' ||
           next == bookFieldSeparator;
}

bool widenKey(const AddressTokens&, SearchKey& key) {
    SearchKey stripped = stripTrailingAtMostNine(key);
    if (stripped.size() == key.size()) return false;
    key = stripped;
    return true;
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

// The building filter; true when some candidate holds the building. A single whole-field hit
// outside a block list settles the match.
bool filterByBuilding(AddressTokens& t, CandidateList& cands, const SearchKey& key, bool& settled) {
    pinBuilding(t);
    Text& b = t.building();
    joinBuildingWords(cands, key);

    int kept = 0, only = 0;
    for (int i = 1; i <= cands.count(); ++i)
        if (contains(cands[i], b)) ++kept, only = i;
    const bool wholeField = kept == 1 && contains(cands[only], fieldNeedle(b));
    if (wholeField && (!contains(cands[only], u"(") || trustsBlockListHit(b))) {
        cands.keepContaining(b);
        settled = true;
        return true;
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
    return kept > 0;
}

// The first candidate whose range holds the lot; else, for a sub-number no range lists, the
// first whose range holds its main number (397-3 within 397-(33∼354)); 0 when none.
int chooseByLot(const CandidateList& cands, const Lot& lot, TextView village) {
    const int covering = findLotCandidate(lot, !village.empty(), cands);
    if (covering <= cands.count()) return covering;
    for (int i = 1; i <= cands.count(); ++i) {
        const std::optional<LotRange> r = parseLotRange(rangeTextOf(cands[i], !village.empty()));
        if (r && r->hasSub && r->mountain == lot.mountain && r->startMain <= lot.main &&
            lot.main <= r->endMain)
            return i;
    }
    return 0;
}

PassOutcome narrow(AddressTokens& t, CandidateList& cands, const SearchKey& key, char16_t last) {
    bool buildingMatched = false;
    if (!t.building().empty()) {
        bool settled = false;
        buildingMatched = filterByBuilding(t, cands, key, settled);
        if (settled) return {PassStep::result, 1};
    }

    const Text& village = t.villageOrRoad();
    if (!village.empty()) {
        if (buildingMatched) {
            if (cands.keepContaining(village) == 0 &&
                cands.keepContaining(villageStem(village)) == 0)
                cands.keepContaining(fieldStartNeedle(t.building()));
        } else if (keepVillageField(cands, village) == 0) {
            return agreedResult(cands);
        }
    }

    if (!buildingMatched) {
        // A lot number decides among the ranges; without one, or when no range holds it, an
        // address that names no building of the book takes the place's own record, not the code
        // of whatever building or lot range the book lists last.
        const Text& lotNumber = t.mainNumber().empty() ? t.clearedMainNumber : t.mainNumber();
        if (!lotNumber.empty()) {
            const int covering = chooseByLot(cands, lotOf(lotNumber, t.subNumber()), village);
            if (covering > 0) return {PassStep::result, covering};
        }
        const int own = ownRecordOf(cands, key.joined(), last, village);
        if (!t.building().empty()) {
            // A building the book does not list here: the place's own record, not the code of
            // whatever building or range comes last; the row is marked as a tolerant reading.
            t.buildingUnknown = true;
            return {PassStep::result, own > 0 ? own : cands.count()};
        }
        if (t.buildingNamed) return {PassStep::result, cands.count()};
        return {PassStep::result, own > 0 ? own : cands.count()};
    }
    return chooseBlock(
        t, cands,
        {.numericOnly = false, .candidatesMustAgree = false, .singleCandidateStands = false});
}

constexpr MatchPlan firstMatch = {
    .prepareKey = prepareKey,
    .acceptsNext = acceptsNext,
    .passesCityName = false,
    .widenKey = widenKey,
    .widenedScanLimit = CandidateList::capacity,
    .narrowsSearchKey = true,
    .provinceRequired = false,
    .narrow = narrow,
};

// A choice of the last candidate under a key that begins other towns' names must be the town.
int fineChoice(const AddressTokens& t, CandidateList& cands, int index) {
    if (index != cands.count()) return index;
    const Text& key = t.searchKey().joined();
    if (!endsInNumberedTownStem(key)) return index;
    const Text town = key + u"동";
    if (contains(cands[index], town)) return index;
    if (cands.keepContaining(town) == 0) return index;  // nothing better: the choice stands
    return cands.count();
}

}  // namespace

MatchResult matchAddress(AddressTokens& t, SearchContext& ctx) {
    t.searchKey() = SearchKey(normalizeBookLine(t.searchKey().joined()));
    t.building() = normalizeBookLine(t.building());
    t.villageOrRoad() = normalizeBookLine(t.villageOrRoad());
    renameVillageByBuilding(t);

    if (t.province() == u"사서함") return matchBox(t, ctx);

    t.buildingNamed = !t.building().empty();
    t.buildingUnknown = false;
    PassOutcome outcome = matchWithRetries(t, ctx, firstMatch, u'\0');
    if (outcome.step != PassStep::result) return {};
    MatchResult r = resultAt(ctx.candidates, fineChoice(t, ctx.candidates, outcome.index));
    r.tolerant = t.buildingUnknown;
    return r;
}

}  // namespace mailora
