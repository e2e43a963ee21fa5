#include "engine/secondParse.h"

#include <gtest/gtest.h>

#include "engine/rowLookup.h"
#include "tests/engine/bookFixture.h"
#include "tests/engine/tokenFixture.h"

namespace mailora::testing {
namespace {

const std::vector<std::u16string> kRecords = {
    u"135-080^서울^강남구^역삼동^^^^",
    u"135-081^서울^강남구^역삼1동^^^^",
    u"411-370^경기^고양시 일산구^주엽동^^^^",
    u"442-070^경기^수원시 팔달구^인계동^^^^",
    u"630-480^경남^마산시^양덕동^^^^",
    u"446-900^경기^용인시 기흥구^구갈동^^^^",
    u"449-810^경기^용인시 처인구^포곡읍^둔전리^^^",
    u"449-811^경기^용인시 처인구^포곡읍^둔전리^^^",
    u"100-450^서울^중구^신당동^^^^",
    u"100-451^서울^중구^신당동^^^남산타운아파트(1∼21동)^",
    u"100-452^서울^중구^신당동^^^남산타운아파트(22∼40동)^",
    u"712-800^경북^경산시^하양읍^금락리^1∼100^^",
    u"712-801^경북^경산시^하양읍^금락리^101∼300^^",
    u"712-830^경북^경산시^와촌면^박사리^1∼50^우체국^",
    u"712-831^경북^경산시^와촌면^음양리^1∼90^농협^",
    u"464-890^경기^광주시^오포읍^^^^",
    u"445-999^경기^화성시^남양읍^^^^",
};
const std::vector<std::u16string> kIndex = {
    u"1011,강남,강남구", u"1080,고양,고양시", u"1093,수원,수원시", u"1095,용인,용인시",
    u"1201,마산,마산시", u"1001,중구,중구",   u"1301,경산,경산시"};

struct Fixture : BookContext {
    Fixture() : BookContext(kRecords, kIndex) {}
    MatchResult match(const char16_t* address) {
        tokens = AddressTokens();
        tokens.fullAddress = address;
        return secondParseAndMatch(tokens, context);
    }
    AddressTokens tokens;
};

TEST(SecondParse, ReadsLongGluedAndDividedForms) {
    struct Case {
        const char16_t* address;
        const char16_t* province;
        const char16_t* key;
        const char16_t* postcode;
    } cases[] = {
        // 역삼1동 follows the stem with a digit: the later general record is taken.
        {u"서울특별시강남구 역삼동", u"^서울^", u"강남구^역삼", u"135-080"},  // its own record
        {u"서울-강남구-역삼1동", u"^서울^", u"강남구^역삼1", u"135-081"},
        {u"경기도 고양시 일산구 주엽동", u"경기^고양시", u"일산구^주엽", u"411-370"},
        {u"수원시 팔달구 인계동", u"경기^수원시", u"^인계", u"442-070"},
        {u"마산시 회원구 양덕동", u"", u"마산시^양덕", u"630-480"},
        {u"용인시 기흥읍 구갈리", u"", u"구^구갈", u"446-900"},
        {u"용인시 포곡면 둔전리 12", u"", u"포곡읍^둔전", u"449-811"},
        {u"경북 경산시 하양읍 금락리 150", u"^경북^", u"경산시^하양", u"712-801"},
    };
    for (const Case& c : cases) {
        Fixture f;
        MatchResult r = f.match(c.address);
        SCOPED_TRACE(show(c.address));
        EXPECT_EQ(show(f.tokens.province()), show(c.province));
        EXPECT_EQ(show(f.tokens.searchKey().joined()), show(c.key));
        EXPECT_EQ(show(r.found() ? r.postcode() : Text()), show(c.postcode));
        EXPECT_FALSE(r.approximate);
    }
}

TEST(SecondParse, ApartmentBlockChoice) {
    Fixture f;
    EXPECT_EQ(f.match(u"서울 중구 신당동 남산타운아파트 25동").postcode(), u"100-452");
    EXPECT_EQ(f.tokens.townOrBlock(), u"25");
}

TEST(SecondParse, NoResultAndTheLastResort) {
    Fixture f;
    EXPECT_FALSE(f.match(u"123 어딘가").found());
    EXPECT_FALSE(f.match(u"").found());
    EXPECT_FALSE(f.match(u"부산 없는구 없는동").found());
    // A village that no candidate names: the candidates agree, so the last one is taken.
    MatchResult agreed = f.match(u"경북 경산시 하양읍 없는리");
    EXPECT_EQ(agreed.postcode(), u"712-801");
    EXPECT_FALSE(agreed.approximate);
    // Candidates by key but no general record among them: the last record holding the key.
    MatchResult r = f.match(u"경상북도경산시 와촌면");
    ASSERT_TRUE(r.found());
    EXPECT_TRUE(r.approximate);
    EXPECT_EQ(r.postcode(), u"712-831");
}

TEST(LookUpRow, MarksFollowTheOutcome) {
    Fixture f;
    struct Case {
        const char16_t* address;
        Route route;
        const char16_t* postcode;
        int mark;
        const char16_t* status;
    } cases[] = {
        {u"서울 강남구 역삼1동", Route::local, u"135-081", 0, u""},
        // The glued forms are written apart before the first match; a district written short
        // is read by the second.
        {u"서울특별시강남구 역삼동", Route::local, u"135-080", 0, u""},
        {u"서울 강남 역삼동", Route::local, u"135-080", mark::secondParse, u"15"},
        {u"경상북도 경산 와촌면", Route::local, u"712-831", mark::notFound, u"6"},
        {u"경기 광주군 오포읍", Route::local, u"464-890", mark::renamed, u"광주시"},
        // A rename without a new name to show: the status is the mark's number.
        {u"경기 화성시 태안읍", Route::local, u"445-999", mark::renamed, u"8"},
        // A township the book files is no rename, though its villages were once dongs.
        {u"경기 화성시 남양읍", Route::local, u"445-999", 0, u""},
        // The first match's rename does not count once the second reading runs.
        {u"경기 광주군 없는면", Route::local, u"", mark::notFound, u"6"},
        {u"부산 없는구 없는동", Route::local, u"", mark::notFound, u"6"},
        {u"서울 강남구 테헤란로 1", Route::road, u"", 0, u""},
    };
    for (const Case& c : cases) {
        AddressTokens t;
        RowOutcome o = lookUpRow(prepareRowAddress(c.address, u""), t, f.context);
        SCOPED_TRACE(show(c.address));
        EXPECT_EQ(o.route, c.route);
        EXPECT_EQ(show(o.postcode), show(c.postcode));
        EXPECT_EQ(o.mark, c.mark);
        EXPECT_EQ(show(o.status), show(c.status));
    }
}

}  // namespace
}  // namespace mailora::testing
