/*
 * Supplies the steps a match builds its narrowing from: scanning for records, filtering the
 * candidate list, and choosing a slot by block, village or agreement. Slots are 1-based, and the
 * choosing helpers return 0 for none. chooseBlock and agreedResult turn a slot into a PassOutcome;
 * a retry from chooseBlock makes matchWithRetries run the pass again without the building.
 */
#include "engine/matchSteps.h"

#include "engine/bookFields.h"
#include "engine/cleanup.h"
#include "engine/rules/twoWordBuildingKeys.h"
#include "engine/rules/unlistedBlocks.h"

namespace mailora {
namespace {

bool isLetteredBlock(TextView block) {
    // 가동 and 1동 count as lettered and are compared as text; 101동, with a digit in second place, is
    // compared by number.
    return charAt(block, 1) >= u'A' || charAt(block, 2) >= u'가';
}

// The last candidate that ends in the town of townKey with empty village, range and building
// fields; a key that does not begin with "^" must begin a field or a word of one.
int ownTownRecordOf(const CandidateList& cands, TextView townKey) {
    const Text tail = recordFields({townKey, {}, {}, {}, {}});
    const bool boundaryGiven = !townKey.empty() && townKey.front() == bookFieldSeparator;
    for (int i = cands.count(); i >= 1; --i) {
        TextView c(cands[i]);
        if (!c.ends_with(tail)) continue;
        // The equal-length test must come before the look at the preceding character, whose index
        // would wrap below zero. That look keeps 남동 from matching the end of 강남동.
        if (boundaryGiven || c.size() == tail.size()) return i;
        const char16_t before = c[c.size() - tail.size() - 1];
        if (before == bookFieldSeparator || before == u' ') return i;
    }
    return 0;
}

}  // namespace

MatchResult resultAt(const CandidateList& candidates, int index, bool approximate) {
    MatchResult r;
    r.index = index;
    r.record = candidates[index];
    r.approximate = approximate;
    return r;
}

SearchKey stripTrailingAtMostNine(const SearchKey& key) {
    const Text& text = key.joined();
    size_t n = text.size();
    while (n > 0 && atMostNine(text[n - 1])) --n;
    return SearchKey(TextView(text).substr(0, n));
}

Text villageStem(TextView village) {
    // Digits and 리 are stripped in one run, so 구림2리 becomes 구림; callers add 리 back for the
    // unnumbered name.
    size_t n = village.size();
    while (n > 0 && (village[n - 1] == u'리' || atMostNine(village[n - 1]))) --n;
    return Text(village.substr(0, n));
}

int chooseByBlock(const CandidateList& candidates, TextView block, bool numericOnly) {
    const bool lettered = !numericOnly && isLetteredBlock(block);
    const double blockNumber = numericValue(block);
    for (int i = 1; i <= candidates.count(); ++i) {
        const Text& c = candidates[i];
        int open = instr(c, u"(");
        Text text = open > 0 ? mid(c, open + 1) : c;
        int tilde = instr(text, u"∼");
        bool chosen;
        if (tilde == 0) {
            chosen = lettered ? contains(text, block) : numericValue(text) == blockNumber;
            // A single candidate with neither bracket nor tilde stands even when its number or
            // text differs from the block.
            if (!chosen && open == 0 && candidates.count() == 1) chosen = true;
        } else {
            Text lower = left(text, tilde - 1);
            Text upper = mid(text, tilde + 1);
            // Lettered bounds compare by character code: with 가∼다동 the block 나동 lies between 가 and
            // 다동. With 101∼110, block 105 passes as a number.
            chosen = lettered ? (lower <= block && Text(block) <= upper)
                              : (numericValue(lower) <= blockNumber &&
                                 blockNumber <= numericValue(upper));
        }
        if (chosen) return i;
    }
    return 0;
}

void joinBuildingWords(CandidateList& candidates, const SearchKey& key) {
    if (keepsBuildingBlank(key)) return;
    candidates.rewriteEach([](const Text& c) { return replaceFirst(18, c, u" ", u""); });
}

void cutBuildingAtApartment(AddressTokens& t) {
    Text& b = t.building();
    int apt = instr(b, u"아파트");
    // 0 means no 아파트; 1 to 3 means at most two characters stand before it, and the building is
    // left as it is.
    if (apt <= 3) return;
    if (!t.townOrBlock().empty()) {
        Text town(t.searchKey().afterDistrict());
        // A building that repeats the town's first two characters loses them: 목동우성아파트 in 목동
        // becomes 우성아파트.
        if (left(b, 2) == left(town, 2)) b = mid(b, 3);
        return;
    }
    // In 무지개아파트101동 apt is 4 and q stops at 7: 101동 becomes the block and 무지개아파트 the building.
    // Text between 아파트 and the stop is dropped; with no stop the block stays empty.
    int q = apt + 3;
    while (q <= static_cast<int>(b.size()) && !atMostNine(charAt(b, q))) ++q;
    if (q <= static_cast<int>(b.size())) t.townOrBlock() = mid(b, q);
    b = left(b, apt + 2);
}

int keepVillageField(CandidateList& cands, TextView village) {
    const Text v(village);
    int kept = cands.keepContaining(fieldNeedle(v));
    // Only when no record has the village as written is the unnumbered one tried, 구림리 for 구림2리.
    if (kept == 0) kept = cands.keepContaining(fieldNeedle(villageStem(village) + u"리"));
    return kept;
}

int ownRecordOf(const CandidateList& cands, TextView key, char16_t last, TextView village) {
    if (village.empty()) {
        int own = last == u'\0' ? 0 : ownTownRecordOf(cands, Text(key) + last);
        return own > 0 ? own : ownTownRecordOf(cands, key);
    }
    const Text whole = recordFields({{}, village, {}, {}, {}});
    const Text stem = recordFields({{}, villageStem(village) + u"리", {}, {}, {}});
    // Both forms are tested on each record, so the later slot wins even when it holds the
    // unnumbered form.
    for (int i = cands.count(); i >= 1; --i)
        if (endsWith(cands[i], whole) || endsWith(cands[i], stem)) return i;
    return 0;
}

PassOutcome agreedResult(CandidateList& cands) {
    if (candidatesAgree(cands) == 0) return {};
    return {PassStep::result, cands.count()};
}

PassOutcome chooseBlock(const AddressTokens& t, CandidateList& cands, BlockChoice choice) {
    if (isUnlistedBlock(t)) return {};
    if (choice.candidatesMustAgree && candidatesAgree(cands) == 0) return {};
    int chosen = chooseByBlock(cands, t.townOrBlock(), choice.numericOnly);
    if (chosen > 0) return {PassStep::result, chosen};
    if (choice.singleCandidateStands && cands.count() <= 1) return {PassStep::result, 1};
    return {PassStep::retry, 0};
}

void scanKeyFollowedByDigitOr(SearchContext& ctx, TextView key, char16_t last, int limit) {
    CandidateList& cands = ctx.candidates;
    ctx.search.forEachContaining(key, [&](int, const Text& record) {
        TextView r(record);
        // Later occurrences count too, since the first may be followed by another character; the
        // break keeps a record from being added twice.
        for (size_t at = r.find(key); at != TextView::npos; at = r.find(key, at + 1)) {
            size_t next = at + key.size();
            if (next < r.size() && (isDigit(r[next]) || (last != u'\0' && r[next] == last))) {
                cands.add(record);
                break;
            }
        }
        return cands.count() < limit;
    });
}

}  // namespace mailora
