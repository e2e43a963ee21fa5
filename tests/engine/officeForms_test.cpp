// Addresses as office lists write them: glued parts, a metropolitan city's township without its
// county, townships with blanks inside, parcels that are not one lot, road rows with the legal
// dong in brackets, 제주시's numbered dongs, and words that name no building of the book.

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/gluedWords.h"
#include "engine/rowLookup.h"
#include "engine/rules/districtNames.h"
#include "tests/engine/bookFixture.h"
#include "tests/engine/tokenFixture.h"
#include "tests/support/addressSamples.h"

namespace mailora::testing {
namespace {

TEST(SeparateGluedWords, WritesGluedPartsApartAndLeavesNamesWhole) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"경기 안양시만안구 석수동", u"경기 안양시 만안구 석수동"},
        {u"부산광역시해운대구 우동 12", u"부산광역시 해운대구 우동 12"},
        {u"경기도수원시팔달구 인계동", u"경기도 수원시 팔달구 인계동"},
        {u"충북청주시흥덕구 복대동", u"충북 청주시 흥덕구 복대동"},
        {u"대구 달서구두류동 55", u"대구 달서구 두류동 55"},
        {u"서울 중구명동2가", u"서울 중구 명동2가"},
        {u"경남 고성군회화면배둔리12-1", u"경남 고성군 회화면 배둔리12-1"},
        {u"충남 천안시동남구병천면병천리", u"충남 천안시 동남구 병천면 병천리"},
        {u"마산시합포구 산호동", u"마산시 합포구 산호동"},
        {u"울산 범서읍 굴화리 3", u"울산 울주군 범서읍 굴화리 3"},
        {u"대구시 가창면 용계리", u"대구시 달성군 가창면 용계리"},
        {u"인천광역시 교동면 대룡리", u"인천광역시 강화군 교동면 대룡리"},
        {u"인천 백령면 진촌리", u"인천 옹진군 백령면 진촌리"},
        {u"부산 기장읍 대라리", u"부산 기장군 기장읍 대라리"},
        {u"경북 청송군 부 동 면 이전리", u"경북 청송군 부동면 이전리"},
        {u"전남 순천시 서 면 압곡리", u"전남 순천시 서면 압곡리"},
        // Districts and provinces in their newer names, and numbered dongs joined by a comma.
        {u"인천광역시미추홀구 주안동", u"인천광역시 미추홀구 주안동"},
        {u"경기도화성특례시동탄구반송동", u"경기도 화성특례시 동탄구 반송동"},
        {u"경기 화성시동탄구 반송동", u"경기 화성시 동탄구 반송동"},
        {u"전남광주통합특별시광산구송정동", u"전남광주통합특별시 광산구 송정동"},
        {u"세종특별자치시집현동", u"세종특별자치시 집현동"},
        {u"인천 남구숭의1,3동", u"인천 남구 숭의1,3동"},
        {u"경기 고양시일산동구 백석동512,513번지", u"경기 고양시 일산동구 백석동512,513번지"},
        {u"세종로 12", u"세종로 12"},
        {u"화성특례시청", u"화성특례시청"},
        // A bracket glued to a number, and a road glued to its number, are written apart.
        {u"서울 성동구 왕십리로 222(행당동 17)", u"서울 성동구 왕십리로 222 (행당동 17)"},
        {u"서울 중구 퇴계로100(회현동1가 12)", u"서울 중구 퇴계로 100 (회현동1가 12)"},
        {u"서울 중구 동화로12-3", u"서울 중구 동화로 12-3"},
        {u"서울 중구 을지로3가 (주)한진", u"서울 중구 을지로3가 (주)한진"},
        // Names that begin with a district's or a province's name stay whole.
        {u"부산진구 부전동", u"부산진구 부전동"},
        {u"제주시 연동", u"제주시 연동"},
        {u"경기 광주시 오포읍", u"경기 광주시 오포읍"},
        {u"전남 영암군 군서면 동구림리", u"전남 영암군 군서면 동구림리"},
        {u"경북 군위군 중구1리", u"경북 군위군 중구1리"},
        {u"서울 중구 영천시장길 5", u"서울 중구 영천시장길 5"},
        {u"서울 중구청", u"서울 중구청"},
        {u"울산 울주군 온산읍", u"울산 울주군 온산읍"},
        // Words after the lot are not read as places; a line with nothing glued keeps its blanks.
        {u"서울 중구 신당동 12 중구빌딩동", u"서울 중구 신당동 12 중구빌딩동"},
        {u"서울  중구   신당동", u"서울  중구   신당동"},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(show(separateGluedWords(c.in)), show(c.out));
}

struct Tokenised {
    Route route;
    AddressTokens tokens;
};

Tokenised run(const char16_t* address, const char16_t* detail = u"", Pass pass = Pass::first) {
    Tokenised r;
    r.route = tokenise(prepareRowAddress(address, detail), r.tokens, pass);
    return r;
}

// The lot is the first number of the parcel; the parcels, rooms and floors after it give no lot
// and no building; the blocks of a land-readjustment district are no lot at all.
TEST(Tokenise, NumbersThatAreNotOneLot) {
    const struct {
        const char16_t* address;
        const char16_t* request;
    } cases[] = {
        {u"경기 고양시 일산동구 백석동 512,513번지", u"2|경기|일산동구|백석동||512||0|7"},
        {u"경기 고양시 일산동구 백석동 88외 3필지", u"2|경기|일산동구|백석동||88||0|7"},
        {u"경기 고양시 일산동구 백석동 88 외 3필지", u"2|경기|일산동구|백석동||88||0|7"},
        {u"충남 공주시 신관동 27-3외1필지 201,202호", u"2|충남|공주시|신관동||27|3|0|7"},
        {u"충남 공주시 신관동 27-3 2,3,4층", u"2|충남|공주시|신관동||27|3|0|7"},
        {u"충남 공주시 신관동 27 201,202호", u"2|충남|공주시|신관동||27||0|7"},
        {u"경기 고양시 일산동구 백석동1300.", u"2|경기|일산동구|백석동||1300||0|7"},
        {u"강원 홍천군 홍천읍 연봉리 산12-1외2필지", u"2|강원|홍천군|홍천읍|연봉리|12|1|1|8"},
        // A period inside a number (4.19로) stays.
        {u"서울 강북구 4.19로 12", u""},
    };
    for (const auto& c : cases) {
        const Tokenised r = run(c.address);
        SCOPED_TRACE(show(c.address));
        if (*c.request == u'\0') {
            EXPECT_EQ(show(r.tokens.villageOrRoad()), "4.19로");
            continue;
        }
        ASSERT_EQ(r.route, Route::lot) << routeName(r.route);
        EXPECT_EQ(shown(requestFor(2, r.tokens, AddressRequest::Kind::lot)), show(c.request));
        EXPECT_EQ(show(r.tokens.building()), "");
    }
    const Tokenised blocks = run(u"인천 서구 청라지구 12블럭 3롯트");
    EXPECT_EQ(blocks.route, Route::local);
    EXPECT_EQ(show(blocks.tokens.mainNumber()), "");
    const Tokenised room = run(u"서울 중구 회현1가", u"201호");
    EXPECT_EQ(show(room.tokens.building()), "201호");
}

// A road row the service could not answer is read again from the legal dong and lot in its
// brackets; without them it stays the service's.
TEST(Tokenise, SecondPassReadsTheBracketsOfARoadRow) {
    const Tokenised r = run(u"서울 성동구 없는로 222(행당동 17)", u"", Pass::second);
    EXPECT_EQ(r.route, Route::local);
    EXPECT_EQ(show(r.tokens.searchKey().joined()), "성동구^행당동");
    EXPECT_EQ(show(r.tokens.clearedMainNumber), "17");
    EXPECT_EQ(show(r.tokens.fullAddress), "서울 성동구 행당동 17");
    const Tokenised withBuilding =
        run(u"서울 성동구 없는로 222 (행당동 17-2, 행당빌딩)", u"", Pass::second);
    EXPECT_EQ(show(withBuilding.tokens.searchKey().joined()), "성동구^행당동");
    EXPECT_EQ(show(withBuilding.tokens.subNumber()), "2");
    // The first pass reads the road and its number; the bracket never joins a town word.
    const Tokenised first = run(u"서울 성동구 없는로 222(행당동 17)");
    EXPECT_EQ(first.route, Route::road);
    EXPECT_EQ(show(first.tokens.mainNumber()), "222");
    EXPECT_EQ(show(first.tokens.searchKey().joined()), "성동구");
    const Tokenised glued = run(u"서울 중구 없는로100(회현동1가 12)");
    EXPECT_EQ(glued.route, Route::road);
    EXPECT_EQ(show(glued.tokens.searchKey().joined()), "중구");
    EXPECT_EQ(show(glued.tokens.mainNumber()), "100");
    const Tokenised gluedSecond = run(u"서울 중구 없는로100(회현동1가 12)", u"", Pass::second);
    EXPECT_EQ(show(gluedSecond.tokens.searchKey().joined()), "중구^회현동1가");
    EXPECT_EQ(run(u"서울 성동구 없는로 222", u"", Pass::second).route, Route::skipped);
    EXPECT_EQ(run(u"서울 성동구 없는로 222(행당동)", u"", Pass::second).route, Route::skipped);
}

struct Expected {
    const char16_t* address;
    const char16_t* detail;
    Pass pass;
    const char* postcode;  // empty: none
    int mark;
    const char* why;
};

void expectOutcomes(std::initializer_list<Expected> cases) {
    SearchContext context(realBook().loaded, realBook().index);
    for (const Expected& c : cases) {
        AddressTokens tokens;
        const RowOutcome o =
            lookUpRow(prepareRowAddress(c.address, c.detail), tokens, context, c.pass, 2);
        SCOPED_TRACE(show(c.address) + " / " + show(c.detail) + ": " + c.why);
        EXPECT_EQ(show(o.postcode), c.postcode);
        EXPECT_EQ(o.mark, c.mark);
    }
}

TEST(OfficeForms, GluedPartsFindTheirPlaceOnTheRealBook) {
    expectOutcomes({
        {u"경기 안양시만안구 석수동", u"", Pass::first, "430-040", 0, "city and district"},
        {u"경기도수원시팔달구 인계동", u"", Pass::first, "442-070", 0, "province, city, district"},
        {u"부산광역시해운대구 우동", u"", Pass::first, "612-020", 0, "metropolitan city"},
        {u"대구 달서구두류동", u"", Pass::first, "704-060", 0, "district and dong"},
        {u"경남 고성군회화면배둔리", u"", Pass::first, "638-813", 0, "county, township, village"},
        {u"충남 천안시동남구병천면병천리", u"", Pass::first, "330-861", 0, "all glued"},
        {u"경남 고성군회화면배둔리12", u"", Pass::second, "638-813", 0, "with its lot"},
        {u"경남 함안군 가야읍말산리35-2", u"", Pass::second, "637-804", 0, "as 가야읍 말산리"},
        {u"경상남도 마산시진동면진동리", u"", Pass::first, "631-817", mark::renamed, "former"},
        {u"울산 범서읍 굴화리", u"", Pass::first, "689-853", 0, "울주군 left out"},
        {u"인천광역시 교동면 대룡리", u"", Pass::first, "417-922", 0, "강화군 left out"},
        {u"인천 백령면 진촌리", u"", Pass::first, "409-913", 0, "옹진군 left out"},
        {u"경북 청송군 부 동 면 이전리", u"", Pass::first, "763-834", 0, "부동면 with blanks"},
        {u"전남 화순군 동   면 경치리", u"", Pass::first, "519-881", 0, "동면, not 동복면"},
        {u"경남 마산시 회원구 양덕동", u"", Pass::first, "630-490", mark::renamed, "old 회원구"},
        {u"서울 성동구 없는로 222(행당동 17)", u"", Pass::second, "133-871", 0, "1∼19"},
    });
}

TEST(OfficeForms, JejuDongsNumberedInWordsOrDigitsOnTheRealBook) {
    expectOutcomes({
        {u"제주 제주시 이호이동", u"", Pass::first, "690-232", 0, "not 이호2동"},
        {u"제주 제주시 이호2동", u"", Pass::first, "690-232", 0, "the book's 이호이동"},
        {u"제주 제주시 삼양3동", u"", Pass::first, "690-073", 0, "the book's 삼양삼동"},
        {u"제주 제주시 화북2동", u"", Pass::first, "690-062", 0, "the book's 화북이동"},
        {u"제주 제주시 외도일동", u"", Pass::first, "690-191", 0, "외도1동 once loaded"},
        {u"제주 제주시 용담이동 356-2", u"", Pass::second, "690-821", 0, "356∼500"},
    });
}

// A word that names no building of the book does not pick a building's or a range's postcode:
// the place's own record, marked as a tolerant reading.
TEST(OfficeForms, UnknownBuildingWordsFallBackToThePlaceOnTheRealBook) {
    expectOutcomes({
        {u"서울 중구 회현1가", u"201호", Pass::first, "100-051", 15, "not 인송빌딩's 100-952"},
        {u"서울 중구 명동2가 QQQ", u"", Pass::first, "100-022", 15, "not 100-810"},
        {u"부산 동구 범일4동 ABC", u"", Pass::first, "601-064", 15, "not 601-811"},
        {u"서울 중구 명동2가", u"김철수 댁", Pass::first, "100-022", 15, "a person"},
        {u"서울 중구 명동2가", u"상가 2층", Pass::first, "100-022", 15, "a floor"},
        {u"부산 중구 중앙동4가 XYZ", u"", Pass::first, "600-014", 15, "the 가's own"},
        {u"서울 중구 신당동 한진그랑빌아파트 103동", u"", Pass::first, "100-734", 0, "known"},
        {u"중앙동 45", u"", Pass::first, "", mark::notFound, "in several districts"},
        {u"송정동 120-3", u"", Pass::first, "", mark::notFound, "in several districts"},
    });
}

// The generated tables hold what the book they were made from holds.
TEST(DistrictNames, ListEveryDistrictWordAndMetropolitanTownshipOfTheBook) {
    int words = 0;
    for (const Text& record : realBook().loaded.book.records) {
        const std::vector<Text> f = recordFields(record);
        if (f.size() < 3 || f[2].empty()) continue;
        size_t from = 0;
        for (size_t blank; from <= f[2].size(); from = blank + 1) {
            blank = f[2].find(u' ', from);
            if (blank == Text::npos) blank = f[2].size();
            ++words;
            EXPECT_TRUE(isDistrictName(TextView(f[2]).substr(from, blank - from))) << show(f[2]);
        }
    }
    EXPECT_GT(words, 50000);
    for (const char16_t* former : {u"마산시", u"회원구", u"합포구", u"진해시"})
        EXPECT_TRUE(isDistrictName(former)) << show(former);
    EXPECT_FALSE(isDistrictName(u"고양시덕양구"));
    EXPECT_FALSE(isDistrictName(u"화정동"));
    for (const MetroTownship& t : metroTownships()) {
        const Text fields =
            u"^" + Text(t.province) + u"^" + Text(t.county) + u"^" + Text(t.township) + u"^";
        bool filed = false;
        for (const Text& record : realBook().loaded.book.records)
            filed = filed || record.find(fields) != Text::npos;
        EXPECT_TRUE(filed) << show(fields);
    }
}

// Every town and village of the book that has a record of its own, written glued as office lists
// write it (the district glued to the town, and the province glued to the district), must find
// that record as the form written apart does.
TEST(OfficeForms, EveryPlaceWrittenGluedFindsItsOwnRecord) {
    int asked = 0, right = 0;
    SearchContext context(realBook().loaded, realBook().index);
    AddressTokens tokens;
    for (const Text& record : realBook().loaded.book.records) {
        const std::vector<Text> f = recordFields(record);
        if (f.size() < 8 || !f[5].empty() || !f[6].empty() || f[2].empty()) continue;
        if (f[3].find(u"사서함") != Text::npos || f[4] == u"사서함") continue;
        const Text district = replaceAll(f[2], u" ", u"");
        const Text village = f[4].empty() ? Text() : u" " + f[4];
        for (const Text& line :
             {f[1] + u" " + district + f[3] + village, f[1] + district + u" " + f[3] + village}) {
            const RowOutcome o =
                lookUpRow(prepareRowAddress(line, u""), tokens, context, Pass::first, 2);
            ++asked;
            if (o.postcodeFound && o.postcode == f[0]) ++right;
        }
    }
    const double share = 100.0 * right / asked;
    std::printf("places written glued with their own record: %d of %d (%.2f%%)\n", right, asked,
                share);
    RecordProperty("gluedOwnRecordPercent", std::to_string(share));
    EXPECT_GE(share, 99.5);
}

}  // namespace
}  // namespace mailora::testing
