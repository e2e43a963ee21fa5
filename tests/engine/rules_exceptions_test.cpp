#include <gtest/gtest.h>

#include "base/encoding.h"
#include "engine/rules/apartmentNameKeys.h"
#include "engine/rules/apartmentPrefixTable.h"
#include "engine/rules/applyApartmentPrefix.h"
#include "engine/rules/applyBuildingAlias.h"
#include "engine/rules/buildingAliasTable.h"
#include "engine/rules/numberedGaTowns.h"
#include "engine/rules/officeRelocations.h"
#include "engine/rules/unlistedBlocks.h"
#include "tests/engine/tokenFixture.h"

namespace mailora::testing {
namespace {

TEST(BuildingAliasTable, HoldsEveryRowInOrder) {
    const auto rows = buildingAliasTable();
    // Stops the test on a wrong size, because the checks below index up to row 68, the last of 69.
    ASSERT_EQ(rows.size(), 69u);
    EXPECT_EQ(rows[0].districtFragment, u"애월");
    EXPECT_EQ(rows[0].oldName, u"한길정보산업학교");
    EXPECT_EQ(rows[0].newName, u"한길정보통신학교");
    EXPECT_EQ(rows[15].newName, u"부산광역시남부교육청");
    EXPECT_EQ(rows[35].newName, u"숲속길마을월드메르디앙센트럴파크아파트");
    EXPECT_EQ(rows[63].districtFragment, u"교");
    EXPECT_EQ(rows[68].districtFragment, u"양지");
    EXPECT_EQ(rows[68].oldName, u"서울보건대학");
    EXPECT_EQ(rows[68].newName, u"을지대학교");
    for (const BuildingAlias& row : rows) {
        // An empty text occurs in every string, so a row with an empty fragment or old name would
        // match on its other text alone.
        EXPECT_FALSE(row.districtFragment.empty());
        EXPECT_FALSE(row.oldName.empty());
        EXPECT_FALSE(row.newName.empty());
    }
}

// A relocation is tied to the alias table by the exact new name. Editing a newName without the
// matching office text, or the reverse, breaks that link and fails here.
TEST(BuildingAliasTable, EveryRelocatedOfficeIsTheNewNameOfSomeRow) {
    EXPECT_EQ(officeRelocations().size(), 9u);
    for (const OfficeRelocation& office : officeRelocations()) {
        bool named = false;
        // One matching row is enough, and several rows may share a new name; |= keeps an earlier
        // hit when later rows differ.
        for (const BuildingAlias& row : buildingAliasTable()) named |= row.newName == office.office;
        EXPECT_TRUE(named) << utf16ToUtf8(office.office);
    }
}

TEST(BuildingAlias, RenamesWhenOldNameAndDistrictFragmentOccur) {
    AddressTokens tokens = tokensWith({.searchKey = u"강남구^삼성동", .building = u"한국전시장"});
    tokens.changeNotice = u"이전";
    applyBuildingAlias(tokens);
    EXPECT_EQ(tokens.building(), u"무역센터코엑스(COEX)");
    EXPECT_EQ(tokens.changeNotice, u"무역센터코엑스(COEX)");
    EXPECT_TRUE(tokens.changedFlag);
    EXPECT_EQ(tokens.searchKey().joined(), u"강남구^삼성동");
}

TEST(BuildingAlias, LeavesBuildingAloneWithoutBothTexts) {
    struct Case {
        TextView searchKey, building;
    } cases[] = {
        {u"종로구^관철동", u"한국전시장"},  // fragment 삼성 missing from the key
        {u"강남구^삼성동", u"코엑스"},      // no old name in the building
        {u"", u"한국전시장"},
    };
    for (const Case& c : cases) {
        AddressTokens tokens = tokensWith({.searchKey = c.searchKey, .building = c.building});
        applyBuildingAlias(tokens);
        EXPECT_EQ(tokens.building(), c.building) << utf16ToUtf8(c.searchKey);
        EXPECT_EQ(tokens.searchKey().joined(), c.searchKey);
        EXPECT_FALSE(tokens.changedFlag);
        EXPECT_TRUE(tokens.changeNotice.empty());
    }
}

TEST(BuildingAlias, OldNameNeedOnlyOccurAndFirstMatchingRowWins) {
    // 우리KT링커스포스크빌 holds the old names of rows 8 and 9; row 8 comes first.
    AddressTokens tokens =
        tokensWith({.searchKey = u"구로구^구로3동", .building = u"우리KT링커스포스크빌"});
    applyBuildingAlias(tokens);
    EXPECT_EQ(tokens.building(), u"KT텔레캅빌딩");
}

TEST(BuildingAlias, RelocatedOfficesMoveTheKeyAndNameTheTown) {
    struct Case {
        TextView searchKey, building, newKey, notice;
    } cases[] = {
        {u"수영구^남천1", u"남부교육청", u"남구^대연6동", u"남구 대연6동 부산광역시남부교육청"},
        {u"수성구^신천동", u"대구지방노동청", u"수성구^범어1동", u"수성구 범어1동"},
        {u"서구^농성동", u"서부경찰서", u"서구^치평동", u"치평동 광주서부경찰서"},
        {u"춘천시^봉의동", u"강원지방경찰청", u"동내면^거두리", u"동내면 거두리 강원지방경찰청"},
        {u"광산구^광산동", u"광주지방노동청", u"동구^호남동", u"호남동"},
        {u"남구^대의동", u"농협중앙회광주", u"광산구^우산동", u"광산구 우산동"},
        {u"강릉시^교동", u"춘천지방검찰청강릉지청", u"강릉시^난곡동", u"난곡동"},
        {u"강릉시^교동", u"춘천지방법원강릉지원", u"강릉시^난곡동", u"난곡동"},
        {u"상당구^우암동", u"청주문화방송", u"흥덕구^가경동", u"흥덕구 가경동"},
    };
    for (const Case& c : cases) {
        AddressTokens tokens = tokensWith({.searchKey = c.searchKey, .building = c.building});
        applyBuildingAlias(tokens);
        EXPECT_EQ(tokens.searchKey().joined(), c.newKey) << utf16ToUtf8(c.building);
        EXPECT_EQ(tokens.changeNotice, c.notice) << utf16ToUtf8(c.building);
        EXPECT_TRUE(tokens.changedFlag);
    }
}

TEST(BuildingAlias, OnlyOfficesMoveTheKey) {
    // Row 23 gives an ordinary new name: the key stays.
    AddressTokens tokens = tokensWith({.searchKey = u"광산구^건건동", .building = u"대림아파트"});
    applyBuildingAlias(tokens);
    EXPECT_EQ(tokens.building(), u"건건E-편한세상아파트");
    EXPECT_EQ(tokens.searchKey().joined(), u"광산구^건건동");
    EXPECT_EQ(tokens.changeNotice, u"건건E-편한세상아파트");
}

TEST(ApartmentPrefixTable, HoldsFourteenThreeCharacterPrefixes) {
    const auto rows = apartmentPrefixTable();
    // Guards the fixed indexes below; front() and back() on an empty table would be undefined.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows.front().prefix, u"주공아");
    EXPECT_EQ(rows.front().placeNames[3], u"자은");
    EXPECT_EQ(rows[4].placeNames[4], u"평화");
    EXPECT_EQ(rows.back().prefix, u"대공원");
    EXPECT_EQ(rows.back().placeNames[0], u"범어");
    for (const ApartmentPrefix& row : rows) {
        // size() counts UTF-16 units, and a composed Hangul syllable takes one, so 주공아 has size 3.
        EXPECT_EQ(row.prefix.size(), 3u) << utf16ToUtf8(row.prefix);
        // At least one place name is required, and it has to sit in the first slot. Later slots
        // may be empty.
        EXPECT_FALSE(row.placeNames[0].empty()) << utf16ToUtf8(row.prefix);
    }
}

// Puts one ^ before the building for each listed place found in the full address. 금곡동 and 우산동 give
// two marks, whereas 금곡동 and 금곡로 contain the same place and give one. The building must start with
// the prefix, so 신주공아파트 gets none.
TEST(ApartmentPrefix, OneMarkPerListedPlaceInTheAddress) {
    struct Case {
        TextView building, fullAddress, expected;
    } cases[] = {
        {u"주공아파트", u"경기 남양주시 금곡동 주공아파트", u"^주공아파트"},
        {u"주공아파트", u"금곡동 우산동 주공아파트", u"^^주공아파트"},
        {u"주공아파트", u"금곡동 금곡로 주공아파트", u"^주공아파트"},  // a place counts once
        {u"주공아파트", u"서울 강남구 개포동 주공아파트", u"주공아파트"},
        {u"신주공아파트", u"금곡동 신주공아파트", u"신주공아파트"},  // prefix must begin it
        {u"대공원아파트", u"대구 수성구 범어동 대공원아파트", u"^대공원아파트"},
        {u"현대아파트", u"서울 양천구 신정2동 평화", u"^^현대아파트"},
        {u"대공원", u"대구 수성구 범어동 대공원", u"대공원"},  // not an apartment
    };
    for (const Case& c : cases) {
        AddressTokens tokens = tokensWith({.building = c.building, .fullAddress = c.fullAddress});
        applyApartmentPrefix(tokens);
        EXPECT_EQ(tokens.building(), c.expected) << utf16ToUtf8(c.fullAddress);
        // The marks are internal to the building text and must not be reported as a changed
        // address.
        EXPECT_FALSE(tokens.changedFlag);
    }
}

// The limit lies between 113, which is unlisted, and 114, which is not. Key, building and block
// must all fit; 현대아파트 under the same key is unaffected even with block 12.
TEST(UnlistedBlocks, OnlyTheLowerBlocksOfTheEstateUnderItsWholeKey) {
    struct Case {
        TextView searchKey, building, block;
        bool unlisted;
    } cases[] = {
        {u"광명시^하안", u"주공아파트", u"113", true},
        {u"광명시^하안", u"주공아파트", u"114", false},
        {u"광명시^하안", u"주공아파트", u"", true},  // no block reads as 0
        {u"광명시^하안", u"현대아파트", u"12", false},
        {u"광명시^하안1", u"주공아파트", u"12", false},  // the key must be whole
    };
    for (const Case& c : cases) {
        AddressTokens tokens =
            tokensWith({.searchKey = c.searchKey, .building = c.building, .block = c.block});
        EXPECT_EQ(isUnlistedBlock(tokens), c.unlisted)
            << utf16ToUtf8(c.searchKey) << " " << utf16ToUtf8(c.block);
    }
}

TEST(ApartmentNameKeys, EachReadingTestsItsOwnKeyForm) {
    struct Case {
        TextView key;
        bool first, second;
    } cases[] = {
        {u"덕양구^화정", true, true},   {u"덕양구^화정1", true, false},
        {u"일산구^일산", true, true},   {u"일산동구^일산", false, true},
        {u"일산구^일산2", true, false}, {u"마포구^서교", false, false},
    };
    for (const Case& c : cases) {
        const SearchKey key(c.key);
        EXPECT_EQ(keepsApartmentName(key, Reading::first), c.first) << utf16ToUtf8(c.key);
        EXPECT_EQ(keepsApartmentName(key, Reading::second), c.second) << utf16ToUtf8(c.key);
    }
}

TEST(NumberedGaTowns, DongGoesBeforeTheNumberOfTheReadingsTowns) {
    struct Case {
        TextView key;
        Reading reading;
        TextView expected;
    } cases[] = {
        {u"영등포구^양평1가", Reading::first, u"영등포구^양평동1가"},
        {u"중구^회현2가", Reading::first, u"중구^회현동2가"},
        {u"^아미1가", Reading::second, u"^아미동1가"},
        {u"^아미1가", Reading::first, u"^아미1가"},
        {u"영등포구^양평1가", Reading::second, u"영등포구^양평1가"},
        {u"영등포구^양평가", Reading::first, u"영등포구^양평가"},  // no number
    };
    for (const Case& c : cases) {
        SearchKey key(c.key);
        EXPECT_EQ(spellGaTownWithDong(key, c.reading), c.expected != c.key) << utf16ToUtf8(c.key);
        EXPECT_EQ(key.joined(), c.expected);
    }
}

}  // namespace
}  // namespace mailora::testing
