/*
 * Checks how text is tidied before matching and how a list of candidate records is narrowed. Book
 * lines and address text go through separate rewriting functions with different rules on repeats,
 * so their expected results are kept in separate tables. The list tests run several steps on one
 * list, and each expectation depends on the calls before it.
 */
#include "engine/cleanup.h"

#include <gtest/gtest.h>

#include <vector>

namespace mailora::testing {
namespace {

TEST(NormalizeBookLine, RewritesEveryOccurrenceInOrder) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"(주)부영사랑으로", u"부영"},
        {u"전라남도 목포시", u"전남 목포시"},
        {u"주)한국센타 센타", u"한국센터 센터"},
        {u"장승곳 불노동", u"장승곶 불로동"},
        {u"삼도일동^도이동^라삼동", u"삼도1동^도2동^라3동"},
        {u"이천일아울렛 ㈜유엔", u"2001아울렛 유앤"},
        {u"서울^중구", u"서울^중구"},
    };
    // Repeats matter here: 주)한국센타 센타 loses its prefix and has both 센타 changed, and three dong
    // numbers in one line are all rewritten.
    for (const Case& c : cases) EXPECT_EQ(normalizeBookLine(c.in), c.out);
}

TEST(CleanAddressText, GroupsFireInOrderAndOnlyOncePerFirstMatchGroup) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"개나리APT 1동 (101", u"개나리아파트 1동 (101"},
        {u"역삼(개나리", u"역삼 개나리"},
        {u"현대APT BLDG", u"현대아파트 BLDG"},     // one abbreviation per line
        {u"( 가 ) 동 ( 다 )", u"(가) 동 ( 다 )"},  // each bracket rule once
        {u"( 가 ) 나", u" 가) 나"},                // then the unclosed-bracket rule
        {u"1 / 2 / 3", u"1/2 / 3"},
        {u"팔곡2동 팔곡1동", u"팔곡이동 팔곡1동"},
        {u"동부이촌동 센타", u"이촌1동 센터"},
        {u"역삼(1", u"역삼(1"},  // a bracket before a number stays
        {u"역삼(", u"역삼("},    // nothing after the bracket
        {u"가(나 사)", u"가(나 사)"},
        {u"A 동", u"아파트 동"},
    };
    // The pointer difference prints the zero-based index of the failing case. In 동부이촌동 센타 two
    // different rules both apply, while 1 / 2 / 3 has only its first slash closed up.
    for (const Case& c : cases) EXPECT_EQ(cleanAddressText(c.in), c.out) << (&c - cases);
}

TEST(StripNumberBefore, RemovesTheNumberAndTheWord) {
    EXPECT_EQ(stripNumberBefore(u"주공2단지", u"단지"), u"주공");
    EXPECT_EQ(stripNumberBefore(u"2단지", u"단지"), u"");
    // Without a number before the word nothing is removed, not even the word itself. A hyphenated
    // number such as 12-1 goes whole, with the space before it.
    EXPECT_EQ(stripNumberBefore(u"산업단지", u"단지"), u"산업단지");
    EXPECT_EQ(stripNumberBefore(u"현대3차아파트", u"차"), u"현대아파트");
    EXPECT_EQ(stripNumberBefore(u"현대아파트", u"차"), u"현대아파트");
    EXPECT_EQ(stripNumberBefore(u"주공 12-1단지", u"단지"), u"주공");
}

TEST(CandidateList, KeepContainingKeepsInOrderOrLeavesTheListAsItWas) {
    CandidateList list;
    for (const char16_t* r : {u"1^가^", u"2^나^", u"3^가나^", u"4^다^"}) list.add(r);
    auto texts = [&] {
        std::vector<Text> t;
        for (int i = 1; i <= list.count(); ++i) t.push_back(list[i]);
        return t;
    };
    // No match returns 0 but must not empty the list, so the next, looser or different question
    // still has candidates to work on.
    EXPECT_EQ(list.keepContaining(u"라"), 0);
    EXPECT_EQ(texts(), (std::vector<Text>{u"1^가^", u"2^나^", u"3^가나^", u"4^다^"}));
    EXPECT_EQ(list.keepContaining(u"나"), 2);
    EXPECT_EQ(texts(), (std::vector<Text>{u"2^나^", u"3^가나^"}));
    list.add(u"5^나^");
    // The separators ask for the whole field: 3^가나^ drops out because 가, not ^, stands before 나.
    EXPECT_EQ(list.keepContaining(u"^나^"), 2);
    EXPECT_EQ(texts(), (std::vector<Text>{u"2^나^", u"5^나^"}));
}

TEST(CandidatesAgree, ComparesProvinceDistrictAndTownInitial) {
    CandidateList list;
    EXPECT_EQ(candidatesAgree(list), 0);
    list.add(u"100-011^서울^중구^충무로1가^^^^");
    EXPECT_EQ(candidatesAgree(list), 1);
    list.add(u"100-012^서울^중구^충무로2가^^^^");
    EXPECT_EQ(candidatesAgree(list), 2);
    list.add(u"100-013^부산^중구^충무동^^^^");
    // 부산 differs from 서울 while the district 중구 and the initial 충 still agree, so the province
    // alone causes the 0. Disagreement also empties the list, unlike a failed keepContaining.
    EXPECT_EQ(candidatesAgree(list), 0);
    EXPECT_EQ(list.count(), 0);
}

}  // namespace
}  // namespace mailora::testing
