#include <gtest/gtest.h>

#include <map>
#include <set>

#include "base/failure.h"
#include "engine/rules/cityDistricts.h"
#include "engine/rules/districtChanges.h"
#include "engine/rules/townshipDistricts.h"
#include "engine/rules/townshipDongs.h"
#include "engine/rules/townshipRenames.h"
#include "tests/engine/tokenFixture.h"

namespace mailora::testing {
namespace {

// The flag is assigned on every call: true on a match and false otherwise, so 서대문구 clears a mark
// that was already set. The notice follows its own rule: 온양시 and 일산구 are renamed and flagged, yet
// the notice that was there before stays.
TEST(RenameCity, RenamesWholeTokensAndSetsTheFlagEitherWay) {
    struct Case {
        const char16_t* token;
        bool flagBefore;
        const char16_t* result;
        bool flag;
        // A case that expects `earlier` asserts that the call left the notice alone.
        const char16_t* notice;
    } cases[] = {
        {u"진해시", false, u"창원시 진해구", true, u"창원시 진해구"},
        {u"온양시", false, u"아산시", true, earlier},
        {u"광주군", false, u"광주시", true, u"광주시"},
        {u"당진군", false, u"당진시", true, u"당진시"},
        {u"화성군", false, u"화성시", true, u"화성시"},
        {u"여주군", false, u"여주시", true, u"여주시"},
        {u"일산구", false, u"구", true, earlier},
        {u"서대문구", true, u"서대문구", false, earlier},  // an earlier mark is undone
        {u"진해", true, u"진해", false, earlier},          // only the whole token counts
        {u"진해시청", false, u"진해시청", false, earlier},
    };
    for (const Case& c : cases) {
        // Fresh tokens for each case keep a flag or notice from leaking into the next one.
        AddressTokens t;
        t.changedFlag = c.flagBefore;
        // Seeding a known text tells a notice that was left alone from one that was overwritten or
        // emptied.
        t.changeNotice = earlier;
        // The case number is the distance of c from the start of the array, which works only while
        // the loop takes c by reference.
        EXPECT_EQ(renameCity(t, c.token), c.result) << (&c - cases);
        EXPECT_EQ(t.changedFlag, c.flag) << (&c - cases);
        EXPECT_EQ(t.changeNotice, c.notice) << (&c - cases);
    }
}

TEST(RenameTownship, RenamesRewritesNeighboursAndMarks) {
    struct Case {
        const char16_t* previous;
        const char16_t* township;
        const char16_t* next;
        bool flagBefore;
        const char16_t* result;
        const char16_t* previousAfter;
        const char16_t* nextAfter;
        const char16_t* searchKey;
        bool flag;
        const char16_t* notice;
    } cases[] = {
        // plain renames
        {u"충주시", u"이류면", u"", false, u"대소원면", u"충주시", u"", u"", true, u"대소원면"},
        {u"청원군", u"강외면", u"", false, u"오송읍", u"청원군", u"", u"", true, u"오송읍"},
        {u"충주시", u"상모면", u"", false, u"수안보면", u"충주시", u"", u"", true, earlier},
        {u"아산시", u"배방면", u"", false, u"배방읍", u"아산시", u"", u"", true, u"배방읍"},
        {u"화성시", u"향남면", u"", false, u"향남읍", u"화성시", u"", u"", true, u"향남읍"},
        {u"보은군", u"내속리면", u"", false, u"속리산면", u"보은군", u"", u"", true, u"속리산면"},
        {u"당진시", u"송악면", u"", false, u"송악읍", u"당진시", u"", u"", true, u"송악읍"},
        {u"아산시", u"송악면", u"", false, u"", u"아산시", u"", u"", false, earlier},
        {u"영월군", u"서면", u"", false, u"한반도면", u"영월군", u"", u"", true, u"한반도면"},
        {u"포천시", u"서면", u"", false, u"", u"포천시", u"", u"", false, earlier},
        {u"영월군", u"하동면", u"", false, u"김삿갓면", u"영월군", u"", u"", true, u"김삿갓면"},
        {u"계룡시", u"남선면", u"", false, u"신도안면", u"계룡시", u"", u"", true, u"신도안면"},
        {u"평창군", u"도암면", u"", false, u"대관령면", u"평창군", u"", u"", true, u"대관령면"},
        // 북면 and 동면 of three cities and counties
        {u"창원시", u"북면", u"", false, u"", u"창원시 의창구", u"", u"", true, u"창원시 의창구"},
        {u"천안시", u"북면", u"", false, u"", u"천안시 동남구", u"", u"", true, u"천안시 동남구"},
        {u"정선군", u"북면", u"", false, u"여량면", u"정선군", u"", u"", true, u"여량면"},
        {u"양평군", u"북면", u"", true, u"", u"양평군", u"", u"", true, earlier},
        {u"천안시", u"동면", u"", false, u"", u"천안시 동남구", u"", u"", true, u"천안시 동남구"},
        {u"정선군", u"동면", u"", false, u"화암면", u"정선군", u"", u"", true, u"화암면"},
        {u"창원시", u"동면", u"", false, u"", u"창원시", u"", u"", false, earlier},
        // city-district cases
        {u"창원시", u"동읍", u"", false, u"", u"창원시 의창구", u"", u"", true, u"창원시 의창구"},
        {u"마산시", u"내서읍", u"", false, u"", u"창원시 마산회원구", u"", u"", true,
         u"창원시 마산회원구"},
        {u"마산시", u"진동면", u"", false, u"", u"창원시 마산합포구", u"", u"", true,
         u"창원시 마산합포구"},
        {u"천안시", u"성환읍", u"", false, u"", u"천안시 서북구", u"", u"", true, u"천안시 서북구"},
        {u"천안시", u"진동면", u"", false, u"", u"천안시", u"", u"", false, earlier},
        // villages that became dongs
        {u"당진군", u"당진읍", u"읍내리", false, u"읍내동", u"당진군", u"", u"", true,
         u"당진시 읍내동"},
        {u"거제시", u"신현읍", u"장평리", false, u"장평동", u"거제시", u"", u"", true,
         u"거제시 장평동"},
        {u"양산시", u"웅상읍", u"삼호리", false, u"삼호동", u"양산시", u"", u"", true,
         u"양산시 삼호동"},
        {u"양산시", u"웅상읍", u"123", false, u"", u"양산시", u"123", u"", false, earlier},
        {u"화성시", u"동탄면", u"반송리", false, u"반송동", u"화성시", u"", u"", true,
         u"화성시 반송동"},
        {u"화성시", u"동탄면", u"석우리", false, u"석우동", u"화성시", u"", u"", true,
         u"화성시 석우동"},
        {u"화성시", u"동탄면", u"영천리", false, u"", u"화성시", u"영천리", u"", false, earlier},
        // the dong goes into the search key and the flag is left as it was
        {u"파주시", u"교하읍", u"야당2리", false, u"", u"파주시", u"", u"파주시^야당동", false,
         u"야당동"},
        {u"파주시", u"교하읍", u"야당2리", true, u"", u"파주시", u"", u"파주시^야당동", true,
         u"야당동"},
        {u"여주시", u"여주읍", u"상리", false, u"", u"여주시", u"", u"여주시^상동", false, u"상동"},
        {u"파주시", u"교하읍", u"123-4", false, u"", u"파주시", u"123-4", u"파주시^", false,
         earlier},
        // not a listed township
        {u"이천시", u"가남읍", u"", false, u"", u"이천시", u"", u"", false, earlier},
    };
    for (const Case& c : cases) {
        AddressTokens t = tokensAround(c.previous, c.township, c.next, 9, c.flagBefore);
        const int i = &c - cases;
        EXPECT_EQ(renameTownship(t, t.word(9), 9), c.result) << i;
        EXPECT_EQ(t.word(8), c.previousAfter) << i;
        EXPECT_EQ(t.word(9), c.township) << i;
        EXPECT_EQ(t.word(10), c.nextAfter) << i;
        EXPECT_EQ(t.searchKey().joined(), c.searchKey) << i;
        EXPECT_EQ(t.changedFlag, c.flag) << i;
        EXPECT_EQ(t.changeNotice, c.notice) << i;
    }
}

// The dong comes back, renamed or not, while the district is written into the city word before it.
// When both change, the notice names the dong: 차룡동 gives 차용동, not 창원시 의창구. A 천안시 dong with no
// matching prefix keeps an earlier flag (목천동), but a city handled by the city renames can lose it
// (서대문구).
TEST(RestructureDistrict, SettlesTheDistrictFromTheDongPrefix) {
    struct Case {
        const char16_t* city;
        const char16_t* dong;
        bool flagBefore;
        const char16_t* result;
        const char16_t* cityAfter;
        bool flag;
        const char16_t* notice;
    } cases[] = {
        {u"천안시", u"신방동", false, u"신방동", u"천안시 동남구", true, u"천안시 동남구"},
        {u"천안시", u"두정동", false, u"두정동", u"천안시 서북구", true, u"천안시 서북구"},
        {u"천안시", u"목천동", true, u"목천동", u"천안시", true, earlier},
        {u"창원시", u"상남동", false, u"상남동", u"창원시 성산구", true, u"창원시 성산구"},
        {u"창원시", u"소답동", false, u"소답동", u"창원시 의창구", true, u"창원시 의창구"},
        {u"창원시", u"북동", false, u"북동^", u"창원시 의창구", true, u"창원시 의창구"},
        {u"창원시", u"차룡동", false, u"차용동", u"창원시 의창구", true, u"차용동"},
        {u"창원시", u"진해동", false, u"진해동", u"창원시", false, earlier},
        {u"마산시", u"회원1동", false, u"회원1동", u"창원시 마산회원구", true,
         u"창원시 마산회원구"},
        {u"마산시", u"월영동", false, u"월영동", u"창원시 마산합포구", true, u"창원시 마산합포구"},
        // any other city word goes through the city renames, which decide the flag
        {u"진해시", u"경화동", false, u"경화동", u"창원시 진해구", true, u"창원시 진해구"},
        {u"서대문구", u"북가좌동", true, u"북가좌동", u"서대문구", false, earlier},
        {u"관악구", u"봉천1동", false, u"보라매동", u"관악구", true, u"보라매동"},
        {u"강동구", u"하일동", false, u"강일동", u"강동구", true, u"강일동"},
    };
    for (const Case& c : cases) {
        AddressTokens t = tokensAround(c.city, c.dong, u"", 9, c.flagBefore);
        const int i = &c - cases;
        EXPECT_EQ(restructureDistrict(t, t.word(9), 9), c.result) << i;
        EXPECT_EQ(t.word(8), c.cityAfter) << i;
        // The slot keeps the old dong even when the result differs, as with 하일동 and 강일동.
        EXPECT_EQ(t.word(9), c.dong) << i;
        EXPECT_EQ(t.changedFlag, c.flag) << i;
        EXPECT_EQ(t.changeNotice, c.notice) << i;
    }
}

TEST(DistrictChanges, LastWordSlotSeesNoWordAfterIt) {
    constexpr int last = AddressTokens::lastSlot;

    AddressTokens t = tokensAround(u"당진군", u"당진읍", u"", last, false);
    EXPECT_EQ(renameTownship(t, t.word(last), last), u"");
    EXPECT_FALSE(t.changedFlag);

    t = tokensAround(u"파주시", u"교하읍", u"", last, false);
    EXPECT_EQ(renameTownship(t, t.word(last), last), u"");
    EXPECT_EQ(t.searchKey().joined(), u"파주시^");

    t = tokensAround(u"영등포구", u"영등포동", u"", last, false);
    EXPECT_EQ(restructureDistrict(t, t.word(last), last), u"영등포본동");
}

TEST(DistrictChanges, RejectsSlotsOutsideTheWords) {
    AddressTokens t;
    // The first word has no word before it for the rules to read.
    for (int k : {AddressTokens::firstWordSlot - 1, AddressTokens::firstWordSlot,
                  AddressTokens::lastSlot + 1}) {
        // 북면 and 북동 are names the rules do act on, so the refusal has to come from the slot and
        // not from an unknown name.
        EXPECT_THROW(renameTownship(t, u"북면", k), Failure);
        EXPECT_THROW(restructureDistrict(t, u"북동", k), Failure);
    }
}

// Counts each township across all three tables together, so a name added to one table while
// another already holds it fails here. A deliberate repeat has to be entered in the map of
// expected counts, and its rows told apart by the city before it.
TEST(DistrictTables, TownshipsRepeatOnlyWhereTheirOrderIsFixed) {
    std::map<Text, int> rowsOf;
    for (const TownshipRename& row : townshipRenames())
        for (TextView name : row.townships) ++rowsOf[Text(name)];
    for (const TownshipDistrict& row : townshipDistricts())
        for (TextView name : row.townships) ++rowsOf[Text(name)];
    for (const TownshipDong& row : townshipDongs()) ++rowsOf[Text(row.township)];
    const std::map<Text, int> repeated = {{u"북면", 3}, {u"동면", 2}};
    for (const auto& [name, count] : rowsOf) {
        EXPECT_TRUE(endsWith(name, u"읍") || endsWith(name, u"면"));
        EXPECT_EQ(count, repeated.contains(name) ? repeated.at(name) : 1);
    }
}

// Uniqueness is checked per city, so two cities may share a prefix, but within one city a dong can
// match only one prefix and the order of those rows cannot change the district.
TEST(DistrictTables, EachDongPrefixNamesOneDistrictOfItsCity) {
    std::set<std::pair<Text, Text>> seen;
    int catchAll = 0;
    for (const CityDistrict& row : cityDistricts()) {
        // A district is written with its city in front, as in 천안시 동남구. 마산시 is the exception
        // because its districts now begin with 창원시.
        EXPECT_TRUE(startsWith(row.district, row.city) || row.city == u"마산시");
        // A row without prefixes takes the dongs of its city that no other row claims; the
        // comparison adds 1 for each such row.
        catchAll += row.dongPrefixes.size() == 0;
        for (TextView prefix : row.dongPrefixes) {
            // Two UTF-16 units are two whole syllables, so 회원1동 is matched by 회원 and the number
            // after it plays no part.
            EXPECT_EQ(prefix.size(), 2u);
            EXPECT_TRUE(seen.emplace(Text(row.city), Text(prefix)).second) << "listed twice";
        }
    }
    EXPECT_EQ(catchAll, 1);  // only 마산시 sends every other dong to one district
}

}  // namespace
}  // namespace mailora::testing
