// Lines on the real 2015 book that name no place, a town filed in one district asked without it,
// and former cities and villages glued to what follows them.

#include <gtest/gtest.h>

#include <string>

#include "base/encoding.h"
#include "engine/candidateSearch.h"
#include "engine/rowLookup.h"
#include "tests/engine/bookFixture.h"

namespace mailora::testing {
namespace {

RowOutcome outcomeOf(const char16_t* line, Pass pass = Pass::first) {
    SearchContext context(realBook().loaded, realBook().index);
    AddressTokens tokens;
    return lookUpRow(prepareRowAddress(line, u""), tokens, context, pass, 2);
}

std::string requestOf(const char16_t* line) {
    const RowOutcome o = outcomeOf(line);
    std::string text = routeName(o.route);
    if (!o.request) return text;
    const AddressRequest& r = *o.request;
    text += " " + std::to_string(r.row);
    for (const Text* field : {&r.province, &r.district, &r.town, &r.villageOrRoad, &r.mainNumber,
                              &r.subNumber, &r.building, &r.completeness})
        text += "|" + utf16ToUtf8(*field);
    return text;
}

// A building, a block or a word alone matches records all over the country: none is the
// answer, the row is marked not found and left to the candidates window.
TEST(PlaceNamed, ALineNamingNoPlaceIsNotFound) {
    const char16_t* lines[] = {
        u"현대아파트 102동", u"래미안 101동", u"아파트 101동", u"APT", u"A 101호", u"a b", u"학교",
    };
    for (const char16_t* line : lines) {
        const RowOutcome o = outcomeOf(line);
        EXPECT_FALSE(o.postcodeFound) << utf16ToUtf8(line) << " " << utf16ToUtf8(o.postcode);
        EXPECT_TRUE(o.clearPostcode) << utf16ToUtf8(line);
        EXPECT_EQ(o.mark, mark::notFound) << utf16ToUtf8(line);
        EXPECT_EQ(o.status, u"6") << utf16ToUtf8(line);
    }
}

TEST(PlaceNamed, APlaceInAnyFormTheEngineReadsStillDecides) {
    struct Case {
        const char16_t* line;
        const char* postcode;
        const char* why;
    };
    const Case cases[] = {
        {u"개포동 12", "135-939", "a town alone"},
        {u"서울 강남구 역삼1동", "135-081", "province, district and town"},
        {u"서울특별시강남구 역삼1동", "135-081", "glued"},
        {u"세종 가람동", "339-001", "세종 without 시군구"},
        {u"서울 서초우체국 사서함 258", "137-602", "a box of a named office"},
        {u"대구 달성군 옥포면 기세리", "711-843", "a village"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const RowOutcome o = outcomeOf(c.line);
        EXPECT_EQ(utf16ToUtf8(o.postcode), c.postcode) << utf16ToUtf8(c.line);
        EXPECT_NE(o.mark, mark::notFound) << utf16ToUtf8(c.line);
    }
    EXPECT_EQ(requestOf(u"강남구 개포동 12"), "lot 2||강남구|개포동||12||0|3");
}

TEST(PlaceNamed, TheCandidatesWindowStillListsCandidatesForSuchALine) {
    const CandidateSearch search(realBook().loaded.book);
    const std::vector<Candidate> found = search.find(u"현대아파트 102동");
    ASSERT_FALSE(found.empty());
    EXPECT_NE(found.front().place.find(u"현대"), Text::npos) << utf16ToUtf8(found.front().place);
}

// 신사1동 is filed under 은평구 only; its ranges end at 370. The lot is no neighbour's range
// (강남구 신사동 501∼514): the service finds none, and the second pass gives the town's own
// record, marked as a tolerant reading.
TEST(PlaceNamed, ALotOutsideTheRangesOfATownWithoutItsDistrictGetsTheTownsRecordMarked) {
    const RowOutcome first = outcomeOf(u"신사1동 510");
    EXPECT_EQ(first.route, Route::lot);
    const RowOutcome second = outcomeOf(u"신사1동 510", Pass::second);
    EXPECT_EQ(utf16ToUtf8(second.postcode), "122-081");
    EXPECT_EQ(second.mark, mark::secondParse);
    // With its district the lot request stands as before.
    EXPECT_EQ(outcomeOf(u"은평구 신사1동 510", Pass::second).mark, 0);
}

// Glued forms give the request their spaced forms give.
TEST(PlaceNamed, FormerCitiesAndVillagesGluedToWhatFollowsReadAsWrittenApart) {
    struct Case {
        const char16_t* glued;
        const char16_t* spaced;
    };
    const Case cases[] = {
        {u"마산시합성동100번지", u"마산시 합성동 100번지"},
        {u"마산시 합성동100번지", u"마산시 합성동 100번지"},
        {u"마산합성동 100", u"마산시 합성동 100"},
        {u"진해시경화동 100", u"진해시 경화동 100"},
        {u"진해경화동 100", u"진해시 경화동 100"},
        {u"경북 경주시 강동면유금리123-4", u"경북 경주시 강동면 유금리 123-4"},
        {u"경북 경주시 강동면유금리 123-4", u"경북 경주시 강동면 유금리 123-4"},
    };
    for (const Case& c : cases) {
        const std::string spaced = requestOf(c.spaced);
        EXPECT_TRUE(spaced.starts_with("lot ")) << spaced;
        EXPECT_EQ(requestOf(c.glued), spaced) << utf16ToUtf8(c.glued);
    }
    EXPECT_EQ(requestOf(u"마산합성동 100"), "lot 2||창원시 마산회원구|합성동||100||0|3");
    // A word that only begins with a city's name stays whole.
    EXPECT_EQ(utf16ToUtf8(outcomeOf(u"경기 안산시 단원구 고잔2동 안산종합상가").postcode),
              "425-716");
}

}  // namespace
}  // namespace mailora::testing
