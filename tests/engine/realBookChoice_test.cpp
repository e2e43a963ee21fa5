// The choice among candidates on the real 2015 book: the place's own record for addresses that
// name no building or lot, the lot number deciding between ranges, and box numbers.

#include <gtest/gtest.h>

#include <cstdio>

#include "base/encoding.h"
#include "engine/rowLookup.h"
#include "tests/engine/bookFixture.h"
#include "tests/support/addressSamples.h"

namespace mailora::testing {
namespace {

std::string postcodeOf(const char16_t* line, Pass pass) {
    SearchContext context(realBook().loaded, realBook().index);
    AddressTokens tokens;
    const RowOutcome o = lookUpRow(prepareRowAddress(line, u""), tokens, context, pass, 2);
    return o.postcodeFound ? utf16ToUtf8(o.postcode) : std::string();
}

struct Case {
    const char16_t* line;
    Pass pass;
    const char* postcode;
    const char* why;
};

TEST(RealBookChoice, PlaceRecordsLotsAndBoxes) {
    const Case cases[] = {
        {u"서울시 중구 충무로1가", Pass::first, "100-011", "not 신세계백화점건물's 100-747"},
        {u"경상남도 남해군 설천면", Pass::first, "668-890", "the 면's own, not a 리's"},
        {u"서울 중구 회현1가", Pass::first, "100-051", "not 인송빌딩's 100-952"},
        {u"부산 동구 범일4동", Pass::first, "601-064", "not the range 1508∼1622's 601-811"},
        {u"서울 강남구 역삼1동", Pass::first, "135-081", "not 역삼10동"},
        {u"서울특별시강남구 역삼1동", Pass::first, "135-081", "second parse: not GS강남타워"},
        {u"대구 달성군 옥포면 기세리", Pass::first, "711-843", "no record of its own: as before"},
        {u"서울 중구 신당동 한진그랑빌아파트 103동", Pass::first, "100-734", "a building"},
        {u"서울 강동구 성내1동 111-3", Pass::second, "134-883", "the lot decides: 111-(1∼8)"},
        {u"서울 도봉구 쌍문동 657", Pass::second, "132-893", "쌍문2동^^637∼684 is a candidate"},
        {u"부산 사하구 다대1동 308번지", Pass::second, "604-824", "300∼581, not a block range"},
        {u"서울특별시강남구 역삼1동 100", Pass::second, "135-081", "not a block range 101∼103"},
        {u"서울 서초우체국 사서함 258", Pass::first, "137-602", "the box range 200∼299"},
        {u"서울 서초우체국 사서함", Pass::first, "137-600", "no number: the first record"},
        {u"서울 서초우체국 사서함 99999", Pass::first, "137-600", "no range holds it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(postcodeOf(c.line, c.pass), c.postcode) << utf16ToUtf8(c.line);
    }
}

// A township glued to its village is read as the township and the village, even where the
// township's name holds a 동, 가 or 면 that could end a town.
TEST(RealBookChoice, TownshipGluedToItsVillage) {
    const Case cases[] = {
        {u"강원 춘천시 동산면조양2리", Pass::first, "200-842", "not a town 동 and 산면조양2리"},
        {u"강원 홍천군 동면속초리", Pass::first, "250-893", "the 면 is all of 동면"},
        {u"경기 용인시 처인구 이동면천리", Pass::first, "449-833", "not a town 이동"},
        {u"강원 삼척시 가곡면오저리", Pass::first, "245-812", "not a town 가"},
        {u"경기 가평군 가평읍읍내2리", Pass::first, "477-805", "the village begins with 읍"},
        {u"충남 당진시 면천면대치리", Pass::first, "343-881", "the township begins with 면"},
        {u"경기 화성시 남양읍남양리", Pass::first, "445-851", "no 동 in it: as before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(postcodeOf(c.line, c.pass), c.postcode) << utf16ToUtf8(c.line);
    }
}

// Every town and village of the book that has a record of its own, written as people write it
// (province, district, town and village; and glued after the long province name), must find
// that record.
TEST(RealBookChoice, EveryPlaceWithItsOwnRecordFindsIt) {
    int asked = 0, right = 0;
    SearchContext context(realBook().loaded, realBook().index);
    AddressTokens tokens;
    for (const Text& record : realBook().loaded.book.records) {
        const std::vector<Text> f = recordFields(record);
        if (f.size() < 8 || !f[5].empty() || !f[6].empty()) continue;
        if (f[3].find(u"사서함") != Text::npos || f[4] == u"사서함") continue;
        const Text place = f[3] + (f[4].empty() ? Text() : u" " + f[4]);
        const Text line = f[1] + u" " + (f[2].empty() ? Text() : f[2] + u" ") + place;
        const RowOutcome o =
            lookUpRow(prepareRowAddress(line, u""), tokens, context, Pass::first, 2);
        ++asked;
        if (o.postcodeFound && o.postcode == f[0]) ++right;
    }
    const double share = 100.0 * right / asked;
    std::printf("places with their own record: %d of %d (%.2f%%)\n", right, asked, share);
    RecordProperty("ownRecordPercent", std::to_string(share));
    EXPECT_GE(share, 99.5);
}

}  // namespace
}  // namespace mailora::testing
