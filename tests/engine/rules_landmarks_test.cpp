/*
 * Follows applyLandmarkRules through its stages, which run in a fixed order. A trailing room
 * number is cut from the building first, and that is stored in the tokens. The key 중구^소공 then ends
 * the procedure early; otherwise come the name rules, the prefix rules and last the 빌란트 rule. The
 * resulting name is returned, not stored, and the changed flag stays down even when the name
 * differs.
 */
#include <gtest/gtest.h>

#include "base/encoding.h"
#include "engine/rules/applyLandmarkRules.h"
#include "engine/rules/landmarkNameRules.h"
#include "engine/rules/landmarkPrefixRules.h"
#include "tests/engine/tokenFixture.h"

namespace mailora::testing {
namespace {

struct Case {
    TextView building, searchKey, fullAddress, expected;
};

void expectResults(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        // Case lists the building first while TokenFields starts with the key, so the fields are
        // named to keep the two texts from being swapped.
        AddressTokens tokens = tokensWith(
            {.searchKey = c.searchKey, .building = c.building, .fullAddress = c.fullAddress});
        EXPECT_EQ(applyLandmarkRules(tokens), c.expected)
            << utf16ToUtf8(c.building) << " / " << utf16ToUtf8(c.fullAddress);
        EXPECT_FALSE(tokens.changedFlag);
    }
}

TEST(LandmarkRuleTables, HoldEveryRowInOrder) {
    const auto names = landmarkNameRules();
    // Order is part of the table's meaning, since the first matching row decides. The assertion
    // also keeps front() and back() off an empty table.
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names.front().name, u"농협협동");
    EXPECT_EQ(names.back().name, u"훼밀리");
    const auto prefixes = landmarkPrefixRules();
    ASSERT_EQ(prefixes.size(), 29u);
    EXPECT_EQ(prefixes.front().prefix, u"한국과학");
    EXPECT_EQ(prefixes[11].prefix, u"국세청");
    EXPECT_EQ(prefixes.back().prefix, u"육도");
    EXPECT_EQ(prefixes.back().text, u"리육도");
}

// Two results come out of one call: 롯데빌딩1205호 is stored as 롯데빌딩, and the key rule then returns 롯데.
// Trimming needs digits before 호 and a name before the digits, so 101호, 12-3호 and 롯데빌딩호 stay
// whole. A space before the number goes too.
TEST(LandmarkRules, RoomNumberIsTrimmedInPlaceBeforeTheRules) {
    AddressTokens tokens = tokensWith({.searchKey = u"중구^소공", .building = u"롯데빌딩1205호"});
    EXPECT_EQ(applyLandmarkRules(tokens), u"롯데");
    EXPECT_EQ(tokens.building(), u"롯데빌딩");

    struct Trim {
        TextView building, trimmed;
    } trims[] = {
        {u"동화빌라201호", u"동화빌라"},
        {u"빌라 201호", u"빌라"},
        {u"B101호", u"B"},
        {u"101호", u"101호"},
        {u"12-3호", u"12-3호"},
        {u"롯데빌딩호", u"롯데빌딩호"},
        {u"호", u"호"},
        {u"", u""},
    };
    for (const Trim& t : trims) {
        AddressTokens row = tokensWith({.searchKey = u"서대문구^북가좌동", .building = t.building});
        EXPECT_EQ(applyLandmarkRules(row), t.trimmed) << utf16ToUtf8(t.building);
        // The stored text must equal the returned one here, which also shows that no landmark rule
        // touched these names after the trim.
        EXPECT_EQ(row.building(), t.trimmed);
    }
}

// 한국과학관 begins with 한국과학, the first prefix in the table, yet comes back unchanged because this key
// never lets the prefix rules run.
TEST(LandmarkRules, SogongKeyOnlyKnowsLotte) {
    expectResults({
        {u"롯데백화점본점", u"중구^소공", u"", u"롯데"},
        {u"신세계백화점", u"중구^소공", u"", u"신세계백화점"},
        {u"한국과학관", u"중구^소공", u"", u"한국과학관"},  // the procedure ends here
        {u"롯데빌딩", u"중구^소공동", u"", u"롯데빌딩"},    // the key must be exact
    });
}

// Some rows swap just the matched text, as in 훼밀리타운, and others replace the whole name, as for
// 강릉아산병원. A swap touches one occurrence: 지검지검 becomes 지방검찰청지검. In 농협협동지검 the earlier row wins and
// 지검 remains. 국회지검 shows that name rules come before the prefix 국회.
TEST(LandmarkRules, NameRulesFirstMatchDecides) {
    expectResults({
        {u"농협협동조합중앙회", u"", u"", u"농업협동조합중앙회"},
        {u"강원아산재단강릉병원", u"", u"", u"강릉아산병원"},
        {u"경북도청별관", u"", u"", u"경상북도도청"},
        {u"서울대학교", u"관악구^대학동", u"", u"서울대학교^"},
        {u"서울대학교", u"관악구^신림동", u"", u"서울대학교"},
        {u"서울대학교병원", u"관악구^대학동", u"", u"서울대학교병원"},
        {u"제주대학교", u"", u"", u"제주대학교^"},
        {u"IT타워", u"중원구^상대원1동", u"", u"^IT타워"},
        {u"IT타워", u"중원구^중앙동", u"", u"IT타워"},
        {u"부산지검", u"", u"", u"부산지방검찰청"},
        {u"지검지검", u"", u"", u"지방검찰청지검"},
        {u"훼밀리타운", u"", u"", u"훼미리타운"},
        {u"농협협동지검", u"", u"", u"농업협동지검"},
        {u"국회지검", u"", u"서울 영등포구 여의도동", u"국회지방검찰청"},
    });
}

// Depending on the row, the ^ goes behind the name or in front of it, as in ^국세청. The text may
// also be completed, 중앙대 to 중앙대학교^, or shortened, 국회의사당 to 국회^.
TEST(LandmarkRules, PrefixRuleAppliesWhenItsConditionHolds) {
    expectResults({
        {u"한국과학기술원", u"", u"", u"과학기술원"},
        {u"부산우체국", u"", u"", u"부산우체국^"},
        {u"건국대학교", u"", u"서울 광진구 화양동", u"건국대학교^"},
        {u"중앙대", u"", u"서울 동작구 흑석동", u"중앙대학교^"},
        {u"고려대학교", u"", u"서울 성북구 안암동", u"고려대학교^"},
        {u"부산가톨릭대", u"", u"부산 금정구 부곡동", u"부산가톨릭대학교^"},
        {u"대구가톨릭대", u"", u"대구 남구 대명동", u"대구가톨릭의과대학^"},
        {u"상지대", u"", u"강원 원주시 우산동", u"상지대학교^"},
        {u"충북대", u"", u"충북 청주시 개신동", u"충북대학교^"},
        {u"조선대", u"", u"광주 동구 서석동", u"조선대학교^"},
        {u"국회의사당", u"", u"서울 영등포구 여의도동", u"국회^"},
        {u"국세청", u"", u"서울 종로구 수송동", u"^국세청"},
        {u"정동빌딩", u"", u"서울 중구 정동 22 정동빌딩", u"^정동빌딩"},
        {u"부산지방법원", u"", u"", u"부산지방법원^"},
        {u"대구지방경찰", u"", u"", u"대구지방경찰청^"},
        {u"베네시움", u"", u"", u"^베네시움"},
        {u"동양화학", u"", u"인천 남구 학익동", u"동양화학^"},
        {u"고양시청", u"", u"경기 고양시 주교동", u"고양시청^"},
        {u"현대자동차", u"", u"울산 북구 양정동", u"현대자동차^"},
        {u"중앙인더", u"", u"경기 성남시 상대원동", u"중앙인더스피아^"},
        {u"삼성코닝", u"", u"경북 구미시 진평동", u"삼성코닝^"},
        {u"경방", u"", u"서울 영등포구 영등포동", u"경방^"},
        {u"선택시티", u"", u"경기 성남시 상대원동", u"선택시티^"},
        {u"한미은행", u"", u"인천 남동구 구월동", u"한미은행^"},
        {u"넙도", u"", u"", u"^넙도"},
        {u"개야도리", u"", u"", u"개야도^"},
        {u"말도", u"", u"", u"말도^"},
        {u"비안도", u"", u"", u"비안도^"},
        {u"육도", u"", u"", u"리육도"},
    });
}

// The first prefix that matches is final even when its condition fails, so a longer or more
// general prefix placed earlier can shut out later rules. Conditions are literal: 정동 22 fits the
// 정동빌딩 row, but 정동22 without the space does not.
TEST(LandmarkRules, PrefixRuleWithFailedConditionKeepsBuildingAndEnds) {
    expectResults({
        {u"부산우체국보험회관", u"", u"", u"부산우체국보험회관"},
        {u"건국대병원", u"", u"서울 광진구 화양동", u"건국대병원"},
        {u"건국대", u"", u"충북 충주시 단월동", u"건국대"},
        {u"고려대자연관", u"", u"서울 성북구 안암동", u"고려대자연관"},
        {u"국회도서관", u"", u"서울 영등포구 여의도동", u"국회도서관"},
        {u"국세청서울", u"", u"서울 종로구 수송동", u"국세청서울"},
        {u"정동빌딩", u"", u"서울 중구 정동22 정동빌딩", u"정동빌딩"},
        {u"정동빌딩배재", u"", u"서울 중구 정동 22", u"정동빌딩배재"},
        {u"부산지방법원동부지원", u"", u"", u"부산지방법원동부지원"},
        {u"선택시티2", u"", u"경기 성남시 상대원동", u"선택시티2"},
        {u"한미은행", u"", u"인천 남동구 구월동 시청", u"한미은행"},
        // a matched prefix stops the rules even where the last rule would fire
        {u"건국대병원빌란트", u"", u"서울 구로구 구로3동 화양", u"건국대병원빌란트"},
    });
}

// Needs 빌란트 in the building and 구로3동 in the full address, and then replaces the whole name, so
// 코오롱빌란트타워 loses its own ending. Names with a further part, such as 빌란트Ⅱ or 2차, are kept as
// written.
TEST(LandmarkRules, VillantInGuro3BecomesTheDigitalTower) {
    expectResults({
        {u"빌란트", u"", u"서울 구로구 구로3동 빌란트", u"코오롱디지털타워빌란트^"},
        {u"코오롱빌란트타워", u"", u"구로3동", u"코오롱디지털타워빌란트^"},
        {u"코오롱디지털타워빌란트", u"", u"빌란트 구로3동", u"코오롱디지털타워빌란트^"},
        {u"코오롱디지털타워빌란트2차", u"", u"서울 구로구 구로3동", u"코오롱디지털타워빌란트2차"},
        {u"빌란트Ⅱ", u"", u"서울 구로구 구로3동", u"빌란트Ⅱ"},
        {u"빌란트", u"", u"서울 구로구 구로2동", u"빌란트"},
        {u"동화빌라", u"서대문구^북가좌동", u"서울 서대문구 북가좌동", u"동화빌라"},
    });
}

}  // namespace
}  // namespace mailora::testing
