/*
 * Runs renameDong on single dong words and then walks the table it draws on. A case puts the dong
 * in slot k with its neighbours around it, seeds the flag and the notice `earlier`, and compares
 * what comes back. The new word is the return value, while the changed flag and the notice are
 * updated inside the tokens. An ordinary table rename sets both, an ending pattern may set the
 * flag alone, and field marks and 제주시 numerals set neither.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/rules/dongRenames.h"
#include "engine/rules/renameDong.h"
#include "tests/engine/tokenFixture.h"

namespace mailora::testing {
namespace {

// The slot under test. It must lie below AddressTokens::lastSlot, otherwise tokensAround drops the
// next word and the cases that depend on it lose their condition.
constexpr int k = 9;

// A dong word after a city or district word, with what an earlier rule of the row left.
struct Address {
    const char16_t* previous;
    const char16_t* dong;
    // The word after the dong can veto a rename: 영등포동 followed by 3가 stays, followed by 123-4 it
    // becomes 영등포본동.
    const char16_t* next = u"";
    const char16_t* province = u"";
    const char16_t* fullAddress = u"";
};

// tokensAround fills just the three words, the flag and the notice, so province and full address
// are added here for rules that look beyond the neighbours.
AddressTokens tokensOf(const Address& a, bool flag) {
    AddressTokens t = tokensAround(a.previous, a.dong, a.next, k, flag);
    t.province() = a.province;
    t.fullAddress = a.fullAddress;
    return t;
}

struct Case {
    Address address;
    // A rule that reports nothing must hand this value on unchanged: 만성1가 keeps false as false and
    // true as true.
    bool flagBefore;
    const char16_t* result;
    bool flag;
    const char16_t* notice;
};

void expectRenames(std::initializer_list<Case> cases) {
    int i = 0;
    for (const Case& c : cases) {
        AddressTokens t = tokensOf(c.address, c.flagBefore);
        EXPECT_EQ(renameDong(t, k), c.result) << i;
        // The slot must still hold the word as written, because the caller gets the new name
        // through the return value alone.
        EXPECT_EQ(t.word(k), c.address.dong) << i;
        EXPECT_EQ(t.changedFlag, c.flag) << i;
        EXPECT_EQ(t.changeNotice, c.notice) << i;
        ++i;
    }
}

// Flag and notice move separately here. 신당동1동 drops its inner 동 and 수성1가 gains one before the
// number, both raising the flag but leaving the notice. Turning 6·7 into 6.7 raises neither, and
// 6·5 is not rewritten at all.
TEST(DongRules, EndingPatterns) {
    expectRenames({
        {{u"중구", u"신당동1동"}, false, u"신당1동", true, earlier},
        {{u"수성구", u"수성1가"}, false, u"수성동1가", true, earlier},
        {{u"수성구", u"수성4가"}, false, u"수성동4가", true, earlier},
        {{u"중구", u"만성1가"}, false, u"만성1가", false, earlier},
        {{u"중구", u"만성1가"}, true, u"만성1가", true, earlier},
        {{u"중구", u"중로2가동"}, false, u"중로2동", true, earlier},
        {{u"중구", u"종로2가동"}, false, u"종로2가동", false, earlier},
        {{u"강동구", u"하일동"}, false, u"강일동", true, u"강일동"},
        {{u"노원구", u"상계6·7동"}, false, u"상계6.7동", false, earlier},
        {{u"서구", u"남부민1·2동"}, false, u"남부민1.2동", false, earlier},
        {{u"노원구", u"상계6·5동"}, false, u"상계6·5동", false, earlier},
        // the table looks at the word as written, so 공릉1.3동 is not renamed again
        {{u"노원구", u"공릉1·3동"}, false, u"공릉1.3동", false, earlier},
        {{u"노원구", u"공릉1.3동"}, false, u"공릉1동", true, u"공릉1동"},
    });
}

// The appended ^ depends on the district as well as the dong: 성북동 gets it after 나주시 but not after
// 성북구. The 춘천시 case with a 사서함 address shows that the surrounding text can suppress the mark.
TEST(DongRules, FieldMarkers) {
    expectRenames({
        {{u"춘천시", u"신동"}, false, u"신동^", false, earlier},
        {{u"춘천시", u"신동", u"", u"강원", u"춘천 우체국 사서함 12"},
         false,
         u"신동",
         false,
         earlier},
        {{u"원주시", u"신동"}, false, u"신동", false, earlier},
        {{u"김제시", u"황산동"}, false, u"황산동^", false, earlier},
        {{u"화성시", u"송산동"}, false, u"송산동^", false, earlier},
        {{u"창원시 의창구", u"북동"}, false, u"북동^", false, earlier},
        {{u"나주시", u"성북동"}, false, u"성북동^", false, earlier},
        {{u"성북구", u"성북동"}, false, u"성북동", false, earlier},
    });
}

// A listed name is renamed only where its row's conditions hold. 명륜1동 changes under 부산 but not
// under 서울, and 중동 after 원미구 changes when the full address says 성남시 중원구, not when it says 부천시 원미구.
TEST(DongRules, RenameTableRowsAndConditions) {
    expectRenames({
        {{u"관악구", u"봉천1동"}, false, u"보라매동", true, u"보라매동"},
        {{u"중구", u"신당2동"}, false, u"다산동", true, u"다산동"},
        {{u"원미구", u"중동", u"", u"경기", u"경기 성남시 중원구 중동"},
         false,
         u"중앙동",
         true,
         u"중앙동"},
        {{u"원미구", u"중동", u"", u"경기", u"경기 부천시 원미구 중동"},
         true,
         u"중동",
         true,
         earlier},
        {{u"동래구", u"명륜1동", u"", u"부산"}, false, u"명륜동", true, u"명륜동"},
        {{u"종로구", u"명륜1동", u"", u"서울"}, false, u"명륜1동", false, earlier},
        {{u"영등포구", u"영등포동", u"3가"}, false, u"영등포동", false, earlier},
        {{u"영등포구", u"영등포동", u"123-4"}, false, u"영등포본동", true, u"영등포본동"},
        // 제주시's dongs are filed with Hangul numerals: the digits are written back into them.
        {{u"제주시", u"도두1동"}, false, u"도두일동", false, earlier},
        {{u"제주시", u"이호2동"}, false, u"이호이동", false, earlier},
        {{u"제주시", u"이호이동"}, false, u"이호이동", false, earlier},
        {{u"제주시", u"화북2동"}, false, u"화북이동", false, earlier},
        {{u"제주시", u"용담3동"}, false, u"용담삼동", false, earlier},
        {{u"남구", u"도화2동"}, false, u"도화2.3동", true, u"도화2.3동"},
        {{u"마포구", u"도화1동"}, false, u"도화동", true, u"도화동"},
        {{u"남구", u"도화1동"}, false, u"도화1동", false, earlier},
        {{u"강남구", u"청담2동"}, false, u"청담동", true, u"청담동"},
        {{u"종로구", u"명륜동3가"}, false, u"명륜3가", true, u"명륜3가"},
        {{u"북구", u"월산2동"}, false, u"월산동", true, u"월산동"},
        {{u"강서구", u"양2동"}, false, u"양동", true, u"양동"},
        {{u"아산시", u"온천1동", u"", u"충남", u"충남 아산시 온천1동"},
         false,
         u"온양1동",
         true,
         u"온양1동"},
        {{u"강남구", u"대치3동"}, false, u"대치2동", true, u"대치2동"},
        {{u"중구", u"중앙로2가동"}, false, u"중앙로2가", true, u"중앙로2가"},
        {{u"평택시", u"신장1동"}, false, u"신장동", true, u"신장동"},
        {{u"동작구", u"본동"}, false, u"노량진1동", true, u"노량진1동"},
        {{u"대전 서구", u"삼성1동"}, false, u"삼성동", true, u"삼성동"},
        {{u"강남구", u"삼성1동"}, false, u"삼성1동", false, earlier},
        {{u"양천구", u"신정5동"}, false, u"신정4동", true, u"신정4동"},
        {{u"서대문구", u"연희2동", u"", u"서울", u"서울 서대문구 연희2동"},
         false,
         u"연희동",
         true,
         u"연희동"},
        {{u"강북구", u"미아6동"}, false, u"삼각산동", true, u"삼각산동"},
        {{u"관악구", u"봉천동"}, true, u"봉천동", true, earlier},
    });
}

TEST(DongRenameTable, EveryFormerNameIsListedOnceAndRenamed) {
    const auto rows = dongRenames();
    EXPECT_EQ(rows.size(), 127u);
    std::set<Text> formerNames;
    int listed = 0;
    for (const DongRename& row : rows) {
        EXPECT_NE(row.formerNames.size(), 0u);
        for (TextView former : row.formerNames) {
            ++listed;
            // A name listed in two rows would be ambiguous, since the lookup returns a single row;
            // emplace reports the second occurrence as false.
            EXPECT_TRUE(formerNames.emplace(former).second) << "listed twice";
            // Compares addresses, not contents, so dongRenames has to expose the same storage that
            // findDongRename searches. Returning a copy of the table would fail here.
            EXPECT_EQ(findDongRename(former), &row);
            const Text renamed = row.newName.applyTo(former);
            // The new name is computed from the former one, so a pattern that gives back its own
            // input is caught here.
            EXPECT_NE(renamed, former);
            EXPECT_TRUE(endsWith(renamed, u"동") || endsWith(renamed, u"가"));
        }
    }
    EXPECT_EQ(listed, 230);
    EXPECT_EQ(formerNames.size(), 230u);
    // Only the last three rows, 제주시's dongs numbered in words, rewrite without a report.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].mark == RenameMark::silent, i + 3 >= rows.size()) << i;
    // The lookup takes whole names: 봉천1동 is listed, but the bare 봉천동 has no row and yields null.
    EXPECT_EQ(findDongRename(u"봉천동"), nullptr);
}

}  // namespace
}  // namespace mailora::testing
