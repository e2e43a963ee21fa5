/*
 * Drives a match through the callbacks of a MatchPlan, over the candidate list in the
 * SearchContext. Each pass clears and refills that list, so a slot number from an earlier pass
 * means nothing afterwards. Only narrow can ask for another pass; the exits before it give a
 * result or no match.
 */
#include "engine/matchPass.h"

#include "engine/matchSteps.h"

namespace mailora {
namespace {

constexpr int firstScanLimit = 500;

void firstScan(SearchContext& ctx, TextView key, char16_t last, const MatchPlan& plan) {
    CandidateList& cands = ctx.candidates;
    ctx.search.forEachContaining(key, [&](int, const Text& record) {
        TextView r(record);
        size_t at = r.find(key);
        auto following = [&](size_t p) {
            return p + key.size() < r.size() ? r[p + key.size()] : u'\0';
        };
        // Steps past one city name at most; without a later occurrence the key is still judged by
        // the 시 after it.
        if (plan.passesCityName && following(at) == u'시') {
            size_t later = r.find(key, at + 1);
            if (later != TextView::npos) at = later;
        }
        if (plan.acceptsNext(following(at), last)) cands.add(record);
        return cands.count() < firstScanLimit;
    });
}

}  // namespace

PassOutcome matchOnce(AddressTokens& t, SearchContext& ctx, const MatchPlan& plan, char16_t last) {
    CandidateList& cands = ctx.candidates;
    cands.clear();
    // The scans search with the key's joined form; a plan that narrows the search key itself
    // stores each new form in it at once.
    SearchKey key = t.searchKey();
    auto keep = [&] {
        if (plan.narrowsSearchKey) t.searchKey() = key;
    };
    const bool prepared = plan.prepareKey(t, key, last);
    keep();
    if (!prepared) return {};

    firstScan(ctx, key.joined(), last, plan);
    // A lone hit of the first scan skips the province filter and narrow; a lone hit of the widened
    // scan goes through both.
    if (cands.count() == 1) return {PassStep::result, 1};
    if (cands.empty()) {
        const bool widened = plan.widenKey(t, key);
        keep();
        if (!widened) return {};
        scanKeyFollowedByDigitOr(ctx, key.joined(), last, plan.widenedScanLimit);
        if (cands.empty()) return {};
    }

    if (!t.province().empty() && cands.keepContaining(t.province()) == 0 && plan.provinceRequired)
        return {};
    return plan.narrow(t, cands, key, last);
}

PassOutcome matchWithRetries(AddressTokens& t, SearchContext& ctx, const MatchPlan& plan,
                             char16_t last) {
    const SearchKey savedKey = t.searchKey();
    for (;;) {
        // last goes by value, so each retry starts from the caller's character, whatever
        // prepareKey set before.
        PassOutcome outcome = matchOnce(t, ctx, plan, last);
        if (outcome.step != PassStep::retry) return outcome;
        t.building().clear();
        t.searchKey() = savedKey;
    }
}

}  // namespace mailora
