#include "engine/matcher.h"

#include <gtest/gtest.h>

#include "tests/engine/bookFixture.h"
#include "tests/engine/tokenFixture.h"

namespace mailora::testing {
namespace {

// A book to match against.
struct Fixture : BookContext {
    using BookContext::BookContext;
    // The postcode matched for the tokens; empty when none.
    Text postcode(AddressTokens t) {
        MatchResult r = matchAddress(t, context);
        return r.found() ? r.postcode() : Text();
    }
};

TEST(MatchAddress, FirstScanAcceptsTheStemFollowedByLastOrADigit) {
    Fixture f({u"135-080^서울^강남구^역삼동^^^^", u"135-081^서울^강남구^역삼1동^^^^",
               u"135-082^서울^강남구^역삼10동^^^^", u"135-083^서울^강남구^역삼본동^^^^",
               u"135-084^서울^강남구^역삼X동^^^^"});
    MatchResult r;
    AddressTokens t = tokensWith({.searchKey = u"강남구^역삼1동"});
    r = matchAddress(t, f.context);
    EXPECT_EQ(t.searchKey().joined(), u"강남구^역삼1");
    EXPECT_EQ(f.context.candidates.count(), 2);  // 역삼1동 (동 = last) and 역삼10동 (digit)
    EXPECT_EQ(r.postcode(), u"135-081");         // no building or village: the town's own
    // 역삼동: stem 역삼 followed by 동, 1, 1 and 본 — but not X.
    t = tokensWith({.searchKey = u"강남구^역삼동"});
    matchAddress(t, f.context);
    EXPECT_EQ(f.context.candidates.count(), 4);
}

TEST(MatchAddress, SingleHitIsTheResultWhateverElseDisagrees) {
    Fixture f({u"1^서울^종로구^청운동^^^^", u"2^서울^종로구^신교동^^^^"});
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u"종로구^청운동",
                                     .province = u"부산",
                                     .building = u"없는빌딩",
                                     .village = u"없는리"})),
              u"1");
}

TEST(MatchAddress, StrippedKeyScanOnlyForKeysEndingInNumbers) {
    Fixture f(
        {u"1^서울^관악구^신림2동^^^^", u"2^서울^관악구^신림동^^^^", u"3^서울^관악구^신림본동^^^^"});
    // 신림9동 is not in the book: the stem 신림9 finds nothing, 신림 is scanned again and
    // accepts 신림2동 (digit) and 신림동 (동 = last), not 신림본동.
    AddressTokens t = tokensWith({.searchKey = u"관악구^신림9동"});
    MatchResult r = matchAddress(t, f.context);
    EXPECT_EQ(t.searchKey().joined(), u"관악구^신림");
    EXPECT_EQ(f.context.candidates.count(), 2);
    EXPECT_EQ(r.postcode(), u"2");
    // A stem ending in a letter that finds nothing gives up at once.
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u"관악구^봉림동"})), u"");
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u""})), u"");
}

TEST(MatchAddress, ProvinceFilterThatWouldKeepNothingIsSkipped) {
    Fixture f({u"1^서울^중구^신당동^^^^", u"2^부산^중구^신당동^^^^"});
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u"중구^신당동", .province = u"서울"})), u"1");
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u"중구^신당동", .province = u"대구"})), u"2");
}

TEST(MatchAddress, BuildingAsAWholeFieldIsTakenDirectly) {
    Fixture f({u"1^서울^중구^신당동^^^^", u"2^서울^중구^신당동^^^신당빌딩^",
               u"3^서울^중구^신당동^^^신당빌딩별관^", u"4^서울^중구^신당동^^^남산빌딩^"});
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u"중구^신당동", .building = u"남산빌딩"})), u"4");
    // Two records hold 신당빌딩 and no block tells them apart: the match runs again without the
    // building and takes the last record.
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u"중구^신당동", .building = u"신당빌딩"})), u"4");
}

TEST(MatchAddress, BlockChoiceByRangeNumberAndLetter) {
    Fixture f({u"1^서울^중구^신당동^^^^", u"2^서울^중구^신당동^^^한진아파트(101∼110동)^",
               u"3^서울^중구^신당동^^^한진아파트(111동)^",
               u"4^서울^중구^신당동^^^한진아파트(가∼다동)^",
               u"5^서울^중구^신당동^^^한진아파트(라동)^"});
    struct Case {
        const char16_t* block;
        const char16_t* postcode;
    } cases[] = {
        {u"105", u"2"}, {u"110", u"2"}, {u"111", u"3"}, {u"나", u"4"},
        {u"라", u"5"},  {u"999", u"5"},  // no block fits: matched again without the building, the
                                         // last record
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.postcode(tokensWith(
                      {.searchKey = u"중구^신당동", .building = u"한진아파트", .block = c.block})),
                  c.postcode)
            << "block case " << (&c - cases);
}

TEST(MatchAddress, GwangmyeongHaanJugongBelow114HasNoResult) {
    Fixture f({u"1^경기^광명시^하안동^^^^", u"2^경기^광명시^하안동^^^주공아파트(101∼120동)^",
               u"3^경기^광명시^하안동^^^주공아파트(1∼20동)^"});
    EXPECT_EQ(f.postcode(tokensWith(
                  {.searchKey = u"광명시^하안동", .building = u"주공아파트", .block = u"113"})),
              u"");
    EXPECT_EQ(f.postcode(tokensWith(
                  {.searchKey = u"광명시^하안동", .building = u"주공아파트", .block = u"114"})),
              u"2");
}

TEST(MatchAddress, BuildingRetriesWithoutEstateAndPhaseNumbers) {
    Fixture f({u"1^서울^노원구^중계동^^^^", u"2^서울^노원구^중계동^^^주공5단지아파트(501∼520동)^",
               u"3^서울^노원구^중계동^^^현대2차아파트^"});
    // 주공아파트 is not in the book as written; without "5단지" in the candidates it is.
    EXPECT_EQ(f.postcode(tokensWith(
                  {.searchKey = u"노원구^중계동", .building = u"주공아파트", .block = u"505"})),
              u"2");
    // The phase number goes, and the block is read out of the building when none is known.
    Fixture g({u"1^서울^노원구^중계동^^^^", u"3^서울^노원구^중계동^^^중계현대2차아파트(1∼5동)^",
               u"4^서울^노원구^중계동^^^중계현대2차아파트(6∼9동)^"});
    AddressTokens t =
        tokensWith({.searchKey = u"노원구^중계동", .building = u"중계현대3차아파트7동"});
    MatchResult r = matchAddress(t, g.context);
    EXPECT_EQ(t.building(), u"중계현대아파트");
    EXPECT_EQ(t.townOrBlock(), u"7동");
    EXPECT_EQ(r.postcode(), u"4");
}

TEST(MatchAddress, VillageFilterAndAgreement) {
    Fixture f({u"1^경기^양평군^양평읍^공흥리^^^", u"2^경기^양평군^양평읍^공흥1리^^^",
               u"3^경기^양평군^양평읍^양근리^^^", u"4^경기^양평군^양평읍^^^^"});
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u"양평군^양평읍", .village = u"양근리"})), u"3");
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u"양평군^양평읍", .village = u"공흥2리"})),
              u"1");  // stem 공흥 + 리^
    // No village matches: all candidates agree on province, district and town initial.
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u"양평군^양평읍", .village = u"없는리"})), u"4");
    Fixture g({u"1^경기^광주시^오포읍^^^^", u"2^경기^광주군^오포읍^^^^"});
    EXPECT_EQ(g.postcode(tokensWith({.searchKey = u"광주시^오포읍", .village = u"없는리"})), u"1");
    EXPECT_EQ(g.postcode(tokensWith({.searchKey = u"오포읍", .village = u"없는리"})), u"");
}

TEST(MatchAddress, NumberedTownTakesItsOwnRecord) {
    Fixture f({u"1^서울^관악구^봉천1동^^^^", u"2^서울^관악구^봉천10동^^^^",
               u"3^서울^관악구^봉천11동^^^^"});
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u"관악구^봉천1동"})), u"1");
    EXPECT_EQ(f.postcode(tokensWith({.searchKey = u"관악구^봉천11동"})), u"3");
}

TEST(MatchAddress, PostOfficeBoxes) {
    Fixture f({u"1^서울^중구^충무로1가^^^^", u"120-600^서울^서대문구^서대문우체국사서함^^^^",
               u"100-600^서울^중구^서울중앙우체국사서함^1∼99^^^",
               u"100-601^서울^중구^서울중앙우체국사서함^100∼199^^^"});
    AddressTokens office = tokensWith(
        {.searchKey = u"서대문우체국사서함", .province = u"사서함", .village = u"국사서함"});
    EXPECT_EQ(f.postcode(office), u"120-600");
    AddressTokens numbered =
        tokensWith({.searchKey = u"사서함^100", .province = u"사서함", .village = u"사서함"});
    numbered.mainNumber() = u"100";
    EXPECT_EQ(f.postcode(numbered), u"100-601");
    numbered.mainNumber() = u"101";
    EXPECT_EQ(f.postcode(numbered), u"");
    // Without a key a box has nothing to look for (not the first record of the book).
    EXPECT_EQ(f.postcode(tokensWith({.province = u"사서함", .village = u"국사서함"})), u"");
}

TEST(MatchAddress, KeyRewritesAndMarks) {
    Fixture f({u"1^전북^전주시 완산구^서노송동^^^^"});
    AddressTokens t = tokensWith({.searchKey = u"덕진구^서노송동"});
    MatchResult r = matchAddress(t, f.context);
    EXPECT_EQ(r.postcode(), u"1");
    EXPECT_TRUE(t.changedFlag);
    Fixture g({u"1^경기^남양주시^진건읍^신월리^^^", u"2^경기^남양주시^진건읍^용정리^^^"});
    AddressTokens v = tokensWith(
        {.searchKey = u"남양주시^진건읍", .building = u"동성아파트", .village = u"용정리"});
    v.fullAddress = u"경기 남양주시 진건읍 용정리 동성아파트";
    EXPECT_EQ(g.postcode(v), u"1");
}

}  // namespace
}  // namespace mailora::testing
