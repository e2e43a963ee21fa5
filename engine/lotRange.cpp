/*
 * Decides which candidate's lot range holds an address's lot. The token form of findLotCandidate
 * builds a Lot with lotOf and passes it on; the search then takes the candidates in slot order
 * through rangeTextOf, parseLotRange and rangeCovers and stops at the first that covers it. Text
 * positions are 1-based, as instr and mid count them, and 0 means not found.
 */
#include "engine/lotRange.h"

#include "engine/bookFields.h"

#include <algorithm>
#include <cmath>

namespace mailora {
namespace {

constexpr char16_t tilde = u'\u223C';

// The number read from the characters at 1-based positions a to b.
double numberBetween(TextView s, int a, int b) {
    return leadingNumber(mid(s, a, b - a + 1));
}

int roundToInt16(double v) {
    // Clamped before the cast, so a sub-number above 32767 ends the range at 32767.
    double r = std::nearbyint(v);
    return static_cast<int>(std::clamp(r, -32768.0, 32767.0));
}

}  // namespace

Lot lotOf(TextView mainNumber, TextView subNumber) {
    Lot lot;
    lot.mountain = !mainNumber.empty() && mainNumber.front() == u'산';
    lot.main = leadingNumber(lot.mountain ? mainNumber.substr(1) : mainNumber);
    lot.sub = leadingNumber(subNumber);
    return lot;
}

Text rangeTextOf(TextView record, bool villageKnown) {
    // Both markers are two characters long, so the field begins at m + 2 whichever was searched.
    const Text marker = villageKnown ? fieldEndNeedle(u"리") : fieldNeedle(u"");
    int m = instr(record, marker);
    if (m == 0) return {};
    // Only the range field: a building's block list after it is no lot range.
    const Text rest = mid(record, m + 2);
    return rest.substr(0, rest.find(bookFieldSeparator));
}

std::optional<LotRange> parseLotRange(TextView s) {
    if (s.empty()) return std::nullopt;
    const int end = static_cast<int>(s.size()) + 1;  // stands in for a missing ")"
    auto closeAt = [&](int from) {
        int p = instr(from, s, u")");
        return p == 0 ? end : p;
    };
    int d = instr(s, u"-");
    int t = instr(s, TextView(&tilde, 1));
    int p = closeAt(1);

    LotRange r;
    r.hasSub = d > 0;
    if (d == 0 && t == 0) {
        r.startMainText = Text(s);
    } else if (d == 0) {
        r.startMainText = left(s, t - 1);
        r.endMain = leadingNumber(mid(s, t + 1));
    } else if (t == 0) {
        r.startMainText = left(s, d - 1);
        // d + 2 steps over "-(": in 12-(3) d is 3 and p is 6, so only position 5 is read and both
        // sub limits become 3.
        r.startSub = numberBetween(s, d + 2, p - 1);
        r.endSub = roundToInt16(r.startSub);
    } else if (t < d) {
        r.startMainText = left(s, t - 1);
        r.endMain = numberBetween(s, t + 1, d - 1);
        r.endSub = roundToInt16(numberBetween(s, d + 2, p - 1));
    } else {
        r.startMainText = left(s, d - 1);
        // A second "-" after the tilde gives the end its own sub-number. Without one the bracket
        // decides: closed before the tilde, 12-(3)∼15 ends at main 15; still open there, 12-(3∼7)
        // spans subs 3 to 7 of lot 12.
        int d2 = instr(t, s, u"-");
        if (d2 > 0) {
            int p2 = closeAt(d2);
            r.startSub = numberBetween(s, d + 2, p - 1);
            r.endMain = numberBetween(s, t + 1, d2 - 1);
            r.endSub = roundToInt16(numberBetween(s, d2 + 2, p2 - 1));
        } else if (p < t) {
            r.startSub = numberBetween(s, d + 2, p - 1);
            r.endMain = leadingNumber(mid(s, t + 1));
        } else {
            r.startSub = numberBetween(s, d + 2, t - 1);
            r.endSub = roundToInt16(numberBetween(s, t + 1, p - 1));
        }
    }
    char16_t first = r.startMainText.empty() ? u'\0' : r.startMainText.front();
    r.mountain = first == u'산';
    r.startMain = (first == u'산' || first == bookFieldSeparator)
                      ? leadingNumber(mid(r.startMainText, 2))
                      : leadingNumber(r.startMainText);
    if (r.endMain == 0) r.endMain = r.startMain;
    return r;
}

bool rangeCovers(const LotRange& r, const Lot& lot) {
    if (r.mountain != lot.mountain) return false;
    if (lot.main < r.startMain || lot.main > r.endMain) return false;
    if (!r.hasSub) return true;
    // One main number, so both sub limits bind the same lot; this must be settled before the
    // open-ended cases below.
    if (r.endMain == r.startMain) return r.startSub <= lot.sub && lot.sub <= r.endSub;
    // 12-(3)∼15 takes lot 12 from sub 3 and any sub of 13 to 15; 10∼20-(5) takes any sub of 10 to
    // 19, and lot 20 up to sub 5.
    if (r.endSub == 0) return lot.main > r.startMain || lot.sub >= r.startSub;
    if (r.startSub == 0) return lot.main < r.endMain || lot.sub <= r.endSub;
    return (lot.main == r.startMain && lot.sub >= r.startSub) ||
           (lot.main == r.endMain && lot.sub <= r.endSub) ||
           (r.startMain < lot.main && lot.main < r.endMain);
}

int findLotCandidate(const AddressTokens& tokens, const CandidateList& candidates) {
    return findLotCandidate(lotOf(tokens.mainNumber(), tokens.subNumber()),
                            !tokens.villageOrRoad().empty(), candidates);
}

int findLotCandidate(const Lot& lot, bool villageKnown, const CandidateList& candidates) {
    for (int i = 1; i <= candidates.count(); ++i) {
        std::optional<LotRange> range = parseLotRange(rangeTextOf(candidates[i], villageKnown));
        // An empty range field parses to no range, so such a record is passed over.
        if (range && rangeCovers(*range, lot)) return i;
    }
    return candidates.count() + 1;
}

}  // namespace mailora
