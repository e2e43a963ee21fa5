/*
 * Checks how lot ranges are read from book records and matched against an address's main and
 * sub-number. The steps are tested from the inside out: parsing a range and testing a lot against
 * it, cutting the range text out of a record, then walking a candidate list with address tokens to
 * find the first record whose range holds the lot.
 */
#include "engine/lotRange.h"

#include <gtest/gtest.h>

namespace mailora::testing {
namespace {

// A range that does not parse counts as not covering, so a false result alone does not tell the
// two apart.
bool covers(const char16_t* range, const char16_t* main, const char16_t* sub = u"") {
    auto r = parseLotRange(range);
    return r && rangeCovers(*r, lotOf(main, sub));
}

// Sub-numbers count only at the end whose main number is met. For 10-(4)∼12-(5), 10-3 and 12-6
// fall outside, but 11-900 is inside because 11 lies strictly between. An end without a sub-number
// accepts any, and 산 must be on both the range and the lot or on neither.
TEST(LotRange, ContainmentAcrossNotations) {
    struct Case {
        const char16_t* range;
        const char16_t* main;
        const char16_t* sub;
        bool expected;
    } cases[] = {
        {u"10∼20", u"15", u"", true},
        {u"21∼30", u"15", u"", false},
        {u"10∼20", u"20", u"99", true},  // no "-": sub-numbers ignored
        {u"12-(3∼7)", u"12", u"5", true},
        {u"12-(6∼9)", u"12", u"5", false},
        {u"10-(4)∼12-(5)", u"12", u"5", true},
        {u"10-(4)∼12-(5)", u"12", u"6", false},
        {u"10-(4)∼12-(5)", u"10", u"3", false},
        {u"10-(4)∼12-(5)", u"11", u"900", true},
        {u"10-(4)∼12", u"12", u"5", true},
        {u"10-(4)∼12", u"10", u"3", false},
        {u"12-(6)∼14-(1)", u"12", u"5", false},
        {u"1∼12-(5)", u"12", u"6", false},
        {u"1∼12-(5)", u"12", u"5", true},
        {u"111-(1∼8)", u"111", u"8", true},
        {u"111-(1∼8)", u"111", u"9", false},
        {u"7", u"7", u"", true},
        {u"7-(3)", u"7", u"3", true},
        {u"7-(3)", u"7", u"4", false},
        {u"산10∼20", u"산12", u"", true},
        {u"산10∼산20", u"산12", u"", false},  // 산20 reads as 0: the range is 10 to 10
        {u"산10∼20", u"12", u"", false},
        {u"10∼20", u"산12", u"", false},
        {u"12-(3∼7", u"12", u"5", true},  // a missing ")" reads to the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(covers(c.range, c.main, c.sub), c.expected) << "case " << (&c - cases);
}

// The flag says whether the range is looked for after a village: 기세리 stands before 1∼303 in the
// second record, while the first has an empty village field. A record that stops at the town
// yields empty text.
TEST(LotRange, RangeTextFollowsTheMarker) {
    EXPECT_EQ(rangeTextOf(u"134-883^서울^강동구^성내1동^^111-(1∼8)^^", false), u"111-(1∼8)");
    EXPECT_EQ(rangeTextOf(u"711-843^대구^달성군^옥포면^기세리^1∼303^^", true), u"1∼303");
    // A building's block range is not a lot range.
    EXPECT_EQ(
        rangeTextOf(u"604-785^부산^사하구^다대1동^^^다대롯데캐슬몰운대아파트(301∼312동)^", false),
        u"");
    EXPECT_EQ(rangeTextOf(u"100-011^서울^중구^충무로1가", true), u"");
    EXPECT_FALSE(parseLotRange(u"").has_value());
}

TEST(FindLotCandidate, FirstCoveringCandidateOrOnePastTheEnd) {
    AddressTokens t;
    t.mainNumber() = u"15";
    CandidateList cands;
    EXPECT_EQ(findLotCandidate(t, cands), 1);
    cands.add(u"1^서울^구^동^^21∼30^^");
    cands.add(u"2^서울^구^동^^^^");  // empty range: skipped
    cands.add(u"3^서울^구^동^^31∼40^^");
    // With three candidates and no match the result is 3 + 1 = 4. Callers must compare it with
    // count() before using it as an index.
    EXPECT_EQ(findLotCandidate(t, cands), 4);
    cands.add(u"4^서울^구^동^^10∼20^^");
    cands.add(u"5^서울^구^동^^1∼99^^");
    // The same 4 is now a real hit: 10∼20 holds 15, and it wins over the later 1∼99, which holds
    // it too.
    EXPECT_EQ(findLotCandidate(t, cands), 4);

    AddressTokens village;
    village.villageOrRoad() = u"기세리";
    // The lot equals the upper end of 1∼303, so the bound is inclusive. With one candidate a miss
    // would give 2.
    village.mainNumber() = u"303";
    CandidateList villages;
    villages.add(u"711-843^대구^달성군^옥포면^기세리^1∼303^^");
    EXPECT_EQ(findLotCandidate(village, villages), 1);
}

}  // namespace
}  // namespace mailora::testing
