#include "service/addressResolver.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cstdio>

#include "engine/lotRange.h"
#include "engine/tokeniser.h"
#include "service/requestRecord.h"
#include "tests/support/addressSamples.h"
#include "tests/support/placeChanges.h"
#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

const LoadedBook& book2015() {
    static const LoadedBook loaded = readPostcodeBook(StandinProcess::dataDir().toStdString());
    return loaded;
}

const AddressResolver& resolver() {
    static const AddressResolver r(
        book2015().book,
        RoadBook::fromFile(
            QDir(StandinProcess::dataDir()).filePath(QStringLiteral("../roads-seoul.tsv"))));
    return r;
}

// The answer to an address line as the run sends it: tokenised, made a request, sent.
std::string answerFor(const char16_t* line, Route expectedRoute) {
    AddressTokens tokens;
    const Route route = tokenise(prepareRowAddress(line, u""), tokens);
    EXPECT_EQ(route, expectedRoute) << routeName(route);
    const AddressRequest::Kind kind =
        route == Route::road ? AddressRequest::Kind::road : AddressRequest::Kind::lot;
    return resolver().postcodeFor(sentForm(requestFor(2, tokens, kind))).toStdString();
}

struct Case {
    const char16_t* line;
    const char* postcode;
    const char* why;
};

TEST(AddressResolver, AnswersLotAddressesFromTheRangesOfTheirPlace) {
    const Case cases[] = {
        {u"서울 도봉구 쌍문동 657", "132-893", "쌍문2동^^637∼684: the legal dong's lot"},
        {u"경기 부천시 중동 1151", "420-852", "중1동^^1129∼1170: the legal dong's lot"},
        {u"경기 부천시 원미구 중동 600", "420-844", "the town's own range 500∼771"},
        {u"부산 사하구 다대1동 308번지", "604-824", "300∼581, not 다대롯데캐슬(301∼312동)"},
        {u"부산 사하구 다대1동 1549-1", "604-820", "the range 1549∼1550"},
        {u"인천 계양구 작전동 136", "407-819", "작전서운동^^131∼146 shares the stem 작전"},
        {u"인천 계양구 작전동 120", "407-818", "작전1동^^117∼130"},
        {u"서울 도봉구 쌍문1동 657", "132-893", "an administrative dong: its sibling's range"},
        {u"서울 강동구 성내1동 111-5", "134-883", "a range with sub-numbers 111-(1∼8)"},
        {u"대구 달성군 옥포면 기세리 120", "711-843", "a village's range 1∼303"},
        {u"부산 동구 범일4동 산85-4", "601-809", "a mountain lot 산85-(4∼5)"},
        {u"서울 도봉구 쌍문동 99999", "132-030", "no range holds the lot: the general record"},
        {u"서울 도봉구 가상동 12", "N", "the book has no such town"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(answerFor(c.line, Route::lot), c.postcode);
    }
}

TEST(AddressResolver, MatchesABuildingNamedInALotRequestAgainstTheTownsBuildings) {
    struct BuildingCase {
        const char16_t* record;
        const char* postcode;
        const char* why;
    };
    const BuildingCase cases[] = {
        {u"2|서울|도봉구|쌍문4동||55||미라보아파트|7", "132-748", "the building's own record"},
        {u"2|서울|도봉구|쌍문동||900||한전병원|7", "132-703", "a building of an admin dong"},
        {u"2|서울|도봉구|쌍문4동||55||없는빌딩|7", "132-861", "no such building: the range"},
        {u"2|서울|도봉구|쌍문4동||55||0|7", "132-861", "no name: the range"},
    };
    for (const BuildingCase& c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<ReadRequest> r = readRequestRecord(QString::fromStdU16String(c.record));
        ASSERT_TRUE(r);
        EXPECT_EQ(resolver().postcodeFor(r->request).toStdString(), c.postcode);
    }
}

TEST(AddressResolver, AnswersRoadAddressesByTheDistrictAsAWholeWord) {
    const Case cases[] = {
        {u"서울 강남구 강남대로 240", "06267", "the road table's range 238∼246"},
        {u"서울 강남구 강남대로 9999", "N", "no range holds the number"},
        {u"서울 성동구 왕십리로 222(행당동 17)", "04763", "even: 206∼236-1, not 189∼235"},
        {u"서울 강북구 인수봉로79길 60", "01016", "even: 52∼114, not 55-1∼93"},
        {u"서울 강북구 인수봉로79길 61", "01020", "odd: 55-1∼93"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(answerFor(c.line, Route::road), c.postcode);
    }
    const std::optional<ReadRequest> r =
        readRequestRecord(QStringLiteral("2|서울|서울특별시 강남구||강남대로|240|||"));
    ASSERT_TRUE(r);
    EXPECT_EQ(resolver().postcodeFor(r->request).toStdString(), "06267");
}

// Office lists' forms, tokenised as the run sends them: glued parts, a metropolitan city's
// township without its county, parcels that are not one lot, 제주시's numbered dongs.
TEST(AddressResolver, AnswersTheFormsOfficeListsWrite) {
    const Case cases[] = {
        {u"경기 고양시덕양구 화정동 1000", "412-827", "city glued to its district"},
        {u"대구광역시수성구 범어동 100", "706-819", "province glued to its district"},
        {u"인천 남동구구월동 1100", "405-824", "district glued to its dong"},
        {u"함안군가야읍말산리35-2", "637-804", "all glued: 말산리 1∼93"},
        {u"마산시내서읍호계리12", "630-856", "the former 마산시, all glued"},
        {u"경남 마산시합포구 산호동 100", "631-853", "the former 마산시's 합포구"},
        {u"울산광역시 온산읍 덕신리 100", "689-893", "울주군 left out"},
        {u"제주 제주시 오라일동 100", "690-161", "filed as 오라1동 once loaded"},
        {u"제주 제주시 이호이동 100", "690-232", "not 이호일동's 690-231"},
        {u"제주 제주시 용담이동 356-2", "690-821", "용담이동 356∼500"},
        {u"경기 고양시 일산동구 백석동 512,513번지", "410-814", "the first parcel"},
        {u"경기 고양시 일산동구 백석동1300.", "410-817", "a trailing period"},
        {u"인천광역시 계양구작전동136번지", "407-819", "작전서운동^^131∼146"},
        {u"마산시합성동100번지", "630-815", "the former 마산시 glued to its dong and lot"},
        {u"마산합성동 100", "630-815", "the former 마산시 without its 시"},
        {u"경북 경주시 강동면유금리123-4", "780-911", "township glued to its village"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(answerFor(c.line, Route::lot), c.postcode);
    }
}

// A request that names no district, for a place the book files in several districts, is not
// answered with the first district's postcode.
TEST(AddressResolver, NamesNoPostcodeForAPlaceInSeveralDistrictsWithoutOne) {
    const struct {
        const char16_t* record;
        const char* postcode;
        const char* why;
    } cases[] = {
        {u"2|||중앙동||45||0|1", "N", "중앙동 is in many districts"},
        {u"2|||송정동||120|3|0|1", "N", "송정동 too"},
        {u"2|부산||송정동||120|3|0|5", "N", "two 송정동 in 부산: 해운대구 and 강서구"},
        {u"2|부산|해운대구|송정동||120|3|0|7", "612-040", "the district decides"},
        {u"2|제주||오라일동||100||0|5", "690-161", "one district only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<ReadRequest> r = readRequestRecord(QString::fromStdU16String(c.record));
        ASSERT_TRUE(r);
        EXPECT_EQ(resolver().postcodeFor(r->request).toStdString(), c.postcode);
    }
}

// 제주시's dongs asked with digits find the book's Hangul numerals.
TEST(AddressResolver, AnswersNumberedDongsTheBookFilesInWords) {
    const struct {
        const char16_t* record;
        const char* postcode;
    } cases[] = {
        {u"2|제주|제주시|이호2동||100||0|7", "690-232"},  // 이호이동, not 이호일동's 690-231
        {u"2|제주|제주시|오라2동||100||0|7", "690-162"},  // 오라이동, loaded as 오라2동
        {u"2|제주|제주시|화북2동||100||0|7", "690-062"},  // 화북이동
    };
    for (const auto& c : cases) {
        const std::optional<ReadRequest> r = readRequestRecord(QString::fromStdU16String(c.record));
        ASSERT_TRUE(r);
        EXPECT_EQ(resolver().postcodeFor(r->request).toStdString(), c.postcode);
    }
}

// Every lot range of the book asked back with a lot at its start and at its end, the district
// written as its last word (원미구 of 부천시 원미구); and every range of an administrative dong
// (쌍문2동) asked under its legal dong (쌍문동). Built from the book alone.
struct BookFigures {
    int asked = 0;
    int right = 0;
    int legalAsked = 0;
    int legalRight = 0;
    int writtenAsked = 0;  // written out as an address line and sent as the run sends it
    int writtenRight = 0;
};

// The answer to an address line through the tokeniser and a lot request; empty when the line
// does not become one.
QString writtenAnswer(const Text& line) {
    AddressTokens tokens;
    if (tokenise(prepareRowAddress(line, u""), tokens) != Route::lot) return {};
    return resolver().postcodeFor(sentForm(requestFor(2, tokens, AddressRequest::Kind::lot)));
}

Text lotText(double main) {
    return numberText(main);
}

// The legal dong of an administrative one: 쌍문2동 gives 쌍문동; empty for other names.
Text legalDongOf(const Text& town) {
    if (town.size() < 3 || town.back() != u'동') return {};
    size_t n = town.size() - 1;
    while (n > 0 && town[n - 1] >= u'0' && town[n - 1] <= u'9') --n;
    if (n == town.size() - 1 || n == 0) return {};
    return town.substr(0, n) + u"동";
}

BookFigures measureBook() {
    BookFigures f;
    const PostcodeBook& book = book2015().book;
    for (const Text& record : book.records) {
        const std::vector<Text> fields = recordFields(record);
        if (fields.size() < 8 || fields[5].empty()) continue;
        if (fields[3].find(u"사서함") != Text::npos || fields[4] == u"사서함") continue;
        const std::optional<LotRange> range = parseLotRange(fields[5]);
        if (!range) continue;
        const Text& district = fields[2];
        AddressRequest r;
        r.row = 2;
        r.province = fields[1];
        r.district = district.substr(district.rfind(u' ') + 1);
        r.town = fields[3];
        r.villageOrRoad = fields[4];
        r.building = range->mountain ? u"1" : u"0";
        const QString postcode = QString::fromStdU16String(fields[0]);
        const double endSub = range->endSub;
        const std::pair<double, double> lots[] = {{range->startMain, range->startSub},
                                                  {range->endMain, range->hasSub ? endSub : 0}};
        for (const auto& [main, sub] : lots) {
            r.mainNumber = lotText(main);
            r.subNumber = sub > 0 ? lotText(sub) : Text();
            ++f.asked;
            if (resolver().postcodeFor(r) == postcode) ++f.right;
        }
        // The start lot written out, with the whole district and, for a divided city, the city.
        const Text lot = (range->mountain ? Text(u"산") : Text()) + lotText(range->startMain) +
                         (range->startSub > 0 ? u"-" + lotText(range->startSub) : Text());
        const Text place = fields[3] + (fields[4].empty() ? Text() : u" " + fields[4]);
        std::vector<Text> lines = {fields[1] + u" " + district + u" " + place + u" " + lot};
        if (district.find(u' ') != Text::npos)
            lines.push_back(fields[1] + u" " + district.substr(0, district.find(u' ')) + u" " +
                            place + u" " + lot);
        for (const Text& line : lines) {
            ++f.writtenAsked;
            if (writtenAnswer(line) == postcode) ++f.writtenRight;
        }
        const Text legal = legalDongOf(fields[3]);
        if (!legal.empty() && fields[4].empty()) {
            r.town = legal;
            r.mainNumber = lotText(range->startMain);
            r.subNumber = range->startSub > 0 ? lotText(range->startSub) : Text();
            ++f.legalAsked;
            if (resolver().postcodeFor(r) == postcode) ++f.legalRight;
        }
    }
    return f;
}

TEST(AddressResolver, AnswersEveryLotRangeOfTheBookWithItsOwnPostcode) {
    const BookFigures f = measureBook();
    const double share = 100.0 * f.right / f.asked;
    const double legalShare = 100.0 * f.legalRight / f.legalAsked;
    std::printf("lot ranges asked back: %d of %d (%.2f%%)\n", f.right, f.asked, share);
    std::printf("administrative ranges asked under the legal dong: %d of %d (%.2f%%)\n",
                f.legalRight, f.legalAsked, legalShare);
    const double writtenShare = 100.0 * f.writtenRight / f.writtenAsked;
    std::printf("lot ranges written as address lines: %d of %d (%.2f%%)\n", f.writtenRight,
                f.writtenAsked, writtenShare);
    RecordProperty("lotRangesRightPercent", std::to_string(share));
    RecordProperty("legalDongRightPercent", std::to_string(legalShare));
    RecordProperty("writtenLotsRightPercent", std::to_string(writtenShare));
    // What stays wrong under the legal dong are lots the book files under two administrative
    // dongs with two postcodes: the first in book order wins.
    EXPECT_GE(share, 99.9);
    EXPECT_GE(legalShare, 99.0);
}

struct Share {
    int asked = 0;
    int right = 0;
    double percent() const { return asked ? 100.0 * right / asked : 0; }
};

// Every lot range of a place renamed since the book, written in its 2026 name with the range's
// first lot, tokenised and sent as a request: answered by a resolver over the book with the given
// data date.
Share renamedLotRanges(TextView dataDate, Written form = Written::apart) {
    PostcodeBook book = book2015().book;
    const Text bookDate = book.dataDate;
    book.dataDate = Text(dataDate);
    const AddressResolver resolver(book, std::nullopt);
    Share share;
    for (const Text& record : book.records) {
        const std::vector<Text> fields = recordFields(record);
        if (fields.size() < 8 || fields[5].empty()) continue;
        if (fields[3].find(u"사서함") != Text::npos || fields[4] == u"사서함") continue;
        const std::optional<LotRange> range = parseLotRange(fields[5]);
        if (!range) continue;
        const Text place = placeOfRecord(fields);
        const Text today = placeInTodaysNames(place, bookDate).name;
        if (today == place) continue;
        const Text lot = (range->mountain ? Text(u"산") : Text()) + lotText(range->startMain) +
                         (range->startSub > 0 ? u"-" + lotText(range->startSub) : Text());
        AddressTokens tokens;
        if (tokenise(prepareRowAddress(writtenAs(today, form) + u" " + lot, u""), tokens) !=
            Route::lot)
            continue;
        const AddressRequest request = sentForm(requestFor(2, tokens, AddressRequest::Kind::lot));
        ++share.asked;
        if (resolver.postcodeFor(request) == QString::fromStdU16String(fields[0])) ++share.right;
    }
    return share;
}

TEST(AddressResolver, AnswersTheLotRangesOfRenamedPlacesInTheirNamesOfToday) {
    const Share before = renamedLotRanges(u"2026-07-02");
    const Share after = renamedLotRanges(book2015().book.dataDate);
    std::printf(
        "lot ranges of renamed places in 2026 names: before %d of %d (%.2f%%), after %d "
        "of %d (%.2f%%)\n",
        before.right, before.asked, before.percent(), after.right, after.asked, after.percent());
    RecordProperty("renamedLotRangesRightPercent", std::to_string(after.percent()));
    EXPECT_GT(after.asked, 1000);
    EXPECT_GE(after.percent(), 99.0);
}

// The same ranges with their places written glued as office lists write them.
TEST(AddressResolver, AnswersTheLotRangesOfRenamedPlacesWrittenGlued) {
    for (const Written form : {Written::provinceGlued, Written::townGlued}) {
        const Share after = renamedLotRanges(book2015().book.dataDate, form);
        const char* name = form == Written::provinceGlued ? "province" : "town";
        std::printf(
            "lot ranges of renamed places, the district glued to the %s: %d of %d (%.2f%%)\n", name,
            after.right, after.asked, after.percent());
        RecordProperty(std::string("renamedLotRangesGluedTo_") + name + "_percent",
                       std::to_string(after.percent()));
        EXPECT_GT(after.asked, 1000);
        EXPECT_GE(after.percent(), 99.0);
    }
}

// A lot request written in today's place names is answered as the same request in the book's
// names: the tokeniser passes the names on as written, the resolver reads them back.
TEST(AddressResolver, ReadsTodaysPlaceNamesInTheBooks) {
    struct NameCase {
        const char16_t* today;
        const char16_t* book;
    };
    const NameCase cases[] = {
        {u"인천광역시 미추홀구 주안동 123-4", u"인천 남구 주안동 123-4"},
        {u"인천 제물포구 송림동 100", u"인천 동구 송림동 100"},
        {u"인천 영종구 중산동 1900", u"인천 중구 중산동 1900"},
        {u"대구광역시 군위군 군위읍 동부리 100", u"경북 군위군 군위읍 동부리 100"},
        {u"경기 화성시 병점구 진안동 100", u"경기 화성시 진안동 100"},
        {u"경기 부천시 상동 500", u"경기 부천시 원미구 상동 500"},
        {u"경북 상주시 사벌국면 금흔리 100", u"경북 상주시 사벌면 금흔리 100"},
        {u"경기 광주시 능평동 100", u"경기 광주시 오포읍 능평리 100"},
        {u"전남광주통합특별시 광산구 송정동 100", u"광주 광산구 송정동 100"},
        {u"경기 화성특례시 봉담읍 와우리 100", u"경기 화성시 봉담읍 와우리 100"},
        // Glued, decorated and with parcels after the lot, as office lists write them.
        {u"인천광역시미추홀구주안동 123-4", u"인천 남구 주안동 123-4"},
        {u"인천광역시미추홀구 주안동 123-4외 3필지", u"인천 남구 주안동 123-4"},
        {u"강원특별자치도춘천시 신북읍 천전리 123외2필지", u"강원 춘천시 신북읍 천전리 123"},
        {u"경기도화성특례시동탄구 반송동 88,89번지", u"경기 화성시 반송동 88"},
        {u"경기도고양특례시덕양구 화정동 1000 2,3층", u"경기 고양시 덕양구 화정동 1000"},
        {u"인천검단구마전동 600", u"인천 서구 마전동 600"},
        {u"전남광주통합특별시광산구송정동 100", u"광주 광산구 송정동 100"},
        {u"(대구광역시군위군 군위읍 동부리 100)", u"경북 군위군 군위읍 동부리 100"},
        {u"경상북도상주시사벌국면 금흔리 100", u"경북 상주시 사벌면 금흔리 100"},
    };
    for (const NameCase& c : cases) {
        const std::string book = answerFor(c.book, Route::lot);
        ASSERT_NE(book, "N") << QString::fromStdU16String(c.book).toStdString();
        for (const Text& today : {Text(c.today), decomposedHangul(c.today)}) {
            SCOPED_TRACE(QString::fromStdU16String(today).toStdString());
            EXPECT_EQ(answerFor(today.c_str(), Route::lot), book);
        }
    }
}

// A name the book files stays as written, even where a newer name is spelt the same.
TEST(AddressResolver, KeepsTheBooksOwnNames) {
    LotBook lots(book2015().book);
    const LotQuery own{.province = u"경기", .district = u"부천시 소사구", .town = u"괴안동"};
    EXPECT_EQ(lots.inBookNames(own).district, u"부천시 소사구");
    const LotQuery renamed{.province = u"인천", .district = u"미추홀구", .town = u"주안동"};
    EXPECT_EQ(lots.inBookNames(renamed).district, u"남구");
    const LotQuery merged{.province = u"전남", .district = u"광산구", .town = u"송정동"};
    EXPECT_EQ(lots.inBookNames(merged).province, u"광주");
}

}  // namespace
}  // namespace mailora::testing
