/*
 * Feeds addresses through the clean-up and the tokeniser and checks the route chosen and the
 * fields filled. The words of the address land in numbered slots, the classified parts (key,
 * province, building, village or road, numbers, block) in fields of their own, and the tests check
 * both. Pass::second stands for reading a row again after a first reading; it skips road addresses
 * and clears some fields. The last test takes the finished tokens on into requestFor, whose row
 * and fields it compares as one joined line.
 */
#include "engine/tokeniser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/encoding.h"

#include "tests/engine/tokenFixture.h"

namespace mailora::testing {
namespace {

// Route and tokens of one reading, kept together because tokenise returns the first and fills the
// second through a reference.
struct Tokenised {
    Route route;
    AddressTokens tokens;
};

Tokenised run(const char16_t* address, Pass pass = Pass::first) {
    // The tokens start out empty for each call, so nothing from an earlier address can show in a
    // later check.
    Tokenised r;
    r.route = tokenise(prepareRowAddress(address, u""), r.tokens, pass);
    return r;
}

TEST(Tokenise, SlotsAndRoutesOfTypicalAddresses) {
    struct Case {
        const char16_t* address;
        Route route;
        const char16_t* key;
        const char16_t* province;
        const char16_t* building;
        const char16_t* village;
        const char16_t* main;
        const char16_t* sub;
        const char16_t* block;
    } cases[] = {
        {u"서울 서대문구 북가좌동 317-12 동화빌라 201호", Route::lot, u"서대문구^북가좌동", u"서울",
         u"동화빌라", u"", u"317", u"12", u"201"},
        {u"서울 서대문구 북가좌동317-12", Route::lot, u"서대문구^북가좌동", u"서울", u"", u"",
         u"317", u"12", u""},
        {u"경상남도 창녕군 창녕읍 교리 123", Route::lot, u"창녕군^창녕읍", u"경남", u"", u"교리",
         u"123", u"", u""},
        {u"서대문구 북가좌동 317 현대아파트101동", Route::lot, u"서대문구^북가좌동", u"",
         u"현대아파트", u"", u"317", u"", u"101"},
        {u"서울 서대문구 북가좌동 현대아파트 101동 1502호", Route::local, u"서대문구^북가좌동",
         u"서울", u"현대아파트", u"", u"", u"", u"101"},
        {u"서울 중구 신당동 현대A5 302호", Route::local, u"중구^신당동", u"서울", u"현대아파트",
         u"", u"", u"", u"5"},
        {u"종로구 종로 1가", Route::local, u"종로구^종로1가", u"", u"", u"", u"", u"", u""},
        {u"서울 중구 회현1가", Route::local, u"중구^회현동1가", u"서울", u"", u"", u"", u"", u""},
        {u"세종 조치원읍 신흥리 10", Route::lot, u"세종^^조치원읍", u"세종", u"", u"신흥리", u"10",
         u"", u""},
        // A township after a word that is not a district gives no key; the parse starts at the
        // first word, which is short and takes the next one into the building.
        {u"충북 청원 오창읍 양청리", Route::local, u"", u"충북", u"청원오창읍", u"", u"", u"", u""},
        {u"경기 양평군 양평읍 산 12-3", Route::lot, u"양평군^양평읍", u"경기", u"", u"", u"산12",
         u"3", u""},
        {u"서울 종로구 청운동 12번지 3호", Route::lot, u"종로구^청운동", u"서울", u"", u"", u"12",
         u"3", u""},
        {u"서울 종로구 청운동 5통 3반 경복빌라", Route::local, u"종로구^청운동", u"서울",
         u"경복빌라", u"", u"", u"", u""},
        // The township rule takes the village into the key; the lot number after it stays.
        {u"충남 당진군 당진읍 읍내리 123", Route::lot, u"당진시^읍내동", u"충남", u"", u"", u"123",
         u"", u""},
        // Read first as a road (양근로), then again with 1가 joined: the road's key and road name
        // do not survive into the second reading.
        {u"경기 양평군 양평읍 양근로 1가", Route::local, u"양평군^양평읍양근로1가", u"경기", u"",
         u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        Tokenised r = run(c.address);
        const AddressTokens& t = r.tokens;
        SCOPED_TRACE(show(c.address));
        EXPECT_EQ(r.route, c.route) << routeName(r.route);
        EXPECT_EQ(show(t.searchKey().joined()), show(c.key));
        EXPECT_EQ(show(t.province()), show(c.province));
        EXPECT_EQ(show(t.building()), show(c.building));
        EXPECT_EQ(show(t.villageOrRoad()), show(c.village));
        EXPECT_EQ(show(t.mainNumber()), show(c.main));
        EXPECT_EQ(show(t.subNumber()), show(c.sub));
        EXPECT_EQ(show(t.townOrBlock()), show(c.block));
    }
}

TEST(Tokenise, RoadNameAddressesAndTheirNumbers) {
    struct Case {
        const char16_t* address;
        const char16_t* key;
        const char16_t* road;
        const char16_t* main;
        const char16_t* sub;
    } cases[] = {
        {u"서울 종로구 세종대로 175", u"종로구", u"세종대로", u"175", u""},
        {u"서울 강남구 테헤란로 123-45", u"강남구", u"테헤란로", u"123", u"45"},
        {u"서울 마포구 월드컵로 12길 5", u"마포구", u"월드컵로12길", u"5", u""},
        {u"서울 마포구 월드컵로12길 5", u"마포구", u"월드컵로12길", u"5", u""},
        {u"서울 마포구 월드컵로 12가길 7", u"마포구", u"월드컵로12가길", u"7", u""},
        {u"서울 마포구 월드컵로 12길34", u"마포구", u"월드컵로12길", u"34", u""},
        {u"경기 화성시 동탄면 동탄순환대로 10", u"화성시", u"동탄순환대로", u"10", u""},
    };
    for (const Case& c : cases) {
        Tokenised r = run(c.address);
        SCOPED_TRACE(show(c.address));
        EXPECT_EQ(r.route, Route::road);
        EXPECT_TRUE(r.tokens.roadFlag);
        // A road address keeps the district alone in the key, and the road name goes where a lot
        // address has its village. For 월드컵로 12길 5 the two words are joined to 월드컵로12길, and 5 is
        // the number.
        EXPECT_EQ(show(r.tokens.searchKey().joined()), show(c.key));
        EXPECT_EQ(show(r.tokens.villageOrRoad()), show(c.road));
        EXPECT_EQ(show(r.tokens.mainNumber()), show(c.main));
        EXPECT_EQ(show(r.tokens.subNumber()), show(c.sub));
    }
    // A road address is left alone on the second pass: the same text that gave Route::road above
    // gives Route::skipped here.
    EXPECT_EQ(run(u"서울 종로구 세종대로 175", Pass::second).route, Route::skipped);
}

// 지하 before a road's number marks an underground building; the number is read after it.
TEST(Tokenise, UndergroundRoadNumbers) {
    struct Case {
        const char16_t* address;
        const char16_t* road;
        const char16_t* main;
        const char16_t* sub;
        bool underground;
    } cases[] = {
        {u"서울 강남구 개포로 지하 420", u"개포로", u"420", u"", true},
        {u"서울 강남구 개포로 지하420", u"개포로", u"420", u"", true},
        {u"서울특별시 강남구 학동로 지하 102, 역무실", u"학동로", u"102", u"", true},
        {u"서울 강남구 봉은사로 지하 201-3", u"봉은사로", u"201", u"3", true},
        {u"서울 마포구 월드컵로12길 지하 5", u"월드컵로12길", u"5", u"", true},
        {u"서울 강남구 개포로 420", u"개포로", u"420", u"", false},
        {u"서울 강남구 개포로 지하상가", u"개포로", u"", u"", false},
        {u"서울 강남구 개포로 지하", u"개포로", u"", u"", false},
    };
    for (const Case& c : cases) {
        Tokenised r = run(c.address);
        SCOPED_TRACE(show(c.address));
        EXPECT_EQ(r.route, Route::road);
        EXPECT_EQ(show(r.tokens.villageOrRoad()), show(c.road));
        EXPECT_EQ(show(r.tokens.mainNumber()), show(c.main));
        EXPECT_EQ(show(r.tokens.subNumber()), show(c.sub));
        EXPECT_EQ(r.tokens.underground, c.underground);
        // The flag has to reach the road request as well, since the number alone does not tell 지하
        // 420 from 420.
        EXPECT_EQ(requestFor(2, r.tokens, AddressRequest::Kind::road).underground, c.underground);
    }
    // A lot address has no underground number.
    EXPECT_FALSE(run(u"서울 강남구 역삼동 성지하이츠3차빌딩").tokens.underground);
}

TEST(Tokenise, NumberedGaTownWrittenApartIsParsedAgainJoined) {
    Tokenised r = run(u"서울 중구 을지로 3가12");
    EXPECT_FALSE(r.tokens.roadFlag);
    EXPECT_EQ(r.tokens.fullAddress, u"서울 중구 을지로 3가12");  // the row's text is kept
    // Slots count from 7, so 서울, 중구 and the joined town fill slots 7, 8 and 9.
    EXPECT_EQ(r.tokens.word(9), u"을지로3가12");
}

TEST(Tokenise, PostOfficeBoxes) {
    struct Case {
        const char16_t* address;
        const char16_t* key;
        const char16_t* village;
    } cases[] = {
        {u"서울 강서우체국 사서함 12", u"서울강서우체국사서함", u"국사서함"},
        {u"부산진우체국 사서함", u"^부산진우체국사서함", u"국사서함"},
        {u"서대문 우체국 사서함", u"서대문우체국사서함", u"국사서함"},
        {u"서울 서대문우체국사서함", u"서대문우체국사서함", u"국사서함"},
        {u"대전 둔산 집중국 사서함", u"둔산우편집중국사서함", u"국사서함"},
        {u"사서함 0120호", u"사서함^120", u"사서함"},
        {u"사서함", u"", u"사서함"},
    };
    for (const Case& c : cases) {
        Tokenised r = run(c.address);
        SCOPED_TRACE(show(c.address));
        EXPECT_EQ(r.route, Route::box);
        // Box addresses carry 사서함 in the province field, even where the text names 서울 or 대전.
        EXPECT_EQ(show(r.tokens.province()), "사서함");
        EXPECT_EQ(show(r.tokens.searchKey().joined()), show(c.key));
        EXPECT_EQ(show(r.tokens.villageOrRoad()), show(c.village));
    }
}

TEST(Tokenise, WordsBeyondTheLastSlotAreDropped) {
    Text address = u"서울 종로구 청운동";
    for (int i = 1; i <= 20; ++i) address += u" W" + numberText(i);
    AddressTokens t;
    tokenise(address, t);
    // The address has 23 words and the slots run from 7 to 20, so 14 fit: the three place words
    // and W1 to W11. W12 to W20 are dropped without an error.
    EXPECT_EQ(t.lastWord, 20);
    EXPECT_EQ(t.word(20), u"W11");
    // A glued town and number in the last slot stays whole: there is no slot for the number.
    Text glued = u"A B C D E F G H I J K L M 북가좌동317";
    AddressTokens g;
    tokenise(glued, g);
    // Thirteen letters fill slots 7 to 19, which puts the glued word in slot 20.
    EXPECT_EQ(g.word(20), u"북가좌동317");
}

TEST(Tokenise, FieldsAreShownInOrderAndWordsStayApartFromThem) {
    AddressTokens t;
    tokenise(u"서울 서대문구 북가좌동 317-12 동화빌라 201호", t);
    // Seven fields in a fixed order: key, province, building, village or road, main number, sub
    // number, block. The fourth is empty because this address has no village.
    EXPECT_EQ(show(fieldsText(t)), "서대문구^북가좌동|서울|동화빌라||317|12|201");
    // The words are only the address's words: no number reaches a classified field.
    EXPECT_EQ(t.word(AddressTokens::firstWordSlot), u"서울");
    // Word access is checked at both ends, so a wrong slot number throws instead of reaching a
    // field.
    EXPECT_THROW((void)t.word(AddressTokens::firstWordSlot - 1), std::out_of_range);
    EXPECT_THROW((void)t.word(AddressTokens::lastSlot + 1), std::out_of_range);
    t.clearFields();
    EXPECT_EQ(show(fieldsText(t)), "||||||");
    // Clearing the fields must leave the words in place.
    EXPECT_EQ(t.word(AddressTokens::firstWordSlot + 1), u"서대문구");
}

TEST(Tokenise, SecondPassClearsBuildingAndNumber) {
    Tokenised r = run(u"서울 서대문구 북가좌동 317-12 동화빌라", Pass::second);
    EXPECT_EQ(r.route, Route::local);
    EXPECT_TRUE(r.tokens.building().empty());
    // With building and main number gone the route is local, not lot; the sub number 12 stays as
    // read.
    EXPECT_TRUE(r.tokens.mainNumber().empty());
    EXPECT_EQ(r.tokens.subNumber(), u"12");
}

TEST(PrepareRowAddress, JoinsCleansAndUpperCases) {
    // The two parts are joined with one blank, apt is spelled 아파트, and the question mark ends up
    // as a blank before 101동.
    EXPECT_EQ(prepareRowAddress(u"  서울 중구 신당동 ", u" 개나리apt?101동 "),
              u"서울 중구 신당동 개나리아파트 101동");
    EXPECT_EQ(prepareRowAddress(u"", u""), u"");
}

TEST(RequestFor, RoadAndLotForms) {
    using Kind = AddressRequest::Kind;
    Tokenised lot = run(u"서울 서대문구 북가좌동 317-12 동화빌라 201호");
    EXPECT_EQ(shown(requestFor(7, lot.tokens, Kind::lot)), "7|서울|서대문구|북가좌동||317|12|0|7");
    Tokenised mountain = run(u"경기 양평군 양평읍 산 12-3");
    // 산12 is split for the request: the number becomes 12, and the field before the last turns
    // from 0 to 1.
    EXPECT_EQ(shown(requestFor(2, mountain.tokens, Kind::lot)), "2|경기|양평군|양평읍||12|3|1|7");
    Tokenised sejong = run(u"세종 조치원읍 신흥리 10");
    // Sejong has no district, so its request leaves that field empty and ends in 6 where the full
    // address above ends in 7.
    EXPECT_EQ(shown(requestFor(3, sejong.tokens, Kind::lot)), "3|세종||조치원읍|신흥리|10||0|6");
    AddressTokens bare;
    bare.mainNumber() = u"5";
    bare.searchKey() = SearchKey(u"역삼동");
    // A key without a separator fills the town field, not the district, and the last field is 1.
    EXPECT_EQ(shown(requestFor(4, bare, Kind::lot)), "4|||역삼동||5||0|1");
    Tokenised road = run(u"서울 강남구 테헤란로 123-45");
    const AddressRequest roadRequest = requestFor(9, road.tokens, Kind::road);
    EXPECT_EQ(roadRequest.kind, Kind::road);
    // The road form leaves the town and the last two fields empty.
    EXPECT_EQ(shown(roadRequest), "9|서울|강남구||테헤란로|123|45||");
}

}  // namespace
}  // namespace mailora::testing
