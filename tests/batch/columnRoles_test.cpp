/*
 * Checks the table of column roles from both ends: a role must be reachable from its key, from its
 * column in a layout and from each of its headings, and decorated headings must come down to the
 * same words. The template's layout, the list of keys and the Markdown table in the manual are
 * then compared with that table, so a change to a heading or to the order of the roles has to be
 * carried through to all of them.
 */
#include "sheet/columnRoles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "base/encoding.h"
#include "batch/layoutHeadings.h"
#include "sheet/sheetLayout.h"

namespace mailora::testing {
namespace {

TEST(ColumnRoles, EveryRowReadsBackThroughItsKeyItsColumnAndItsHeadings) {
    // Shared by all roles, so a heading listed twice fails the insert below even when the two
    // entries belong to different roles.
    std::set<Text> seen;
    SheetLayout layout;
    for (const ColumnRole& r : columnRoles()) {
        SCOPED_TRACE(std::string(r.key));
        EXPECT_EQ(roleOfKey(r.key), r.role);
        ASSERT_FALSE(r.headings.empty());
        for (TextView h : r.headings) {
            // Written as the comparison sees it, and naming one role only.
            EXPECT_EQ(headingKey(h), Text(h));
            EXPECT_TRUE(seen.insert(Text(h)).second);
            EXPECT_EQ(roleOfHeading(h), r.role);
        }
        layout.setColumn(r.role, 'Z');
        // roleColumns holds pointers to the layout's column members, indexed by the role's number.
        // Reading through it and through column() shows that both reach the member setColumn
        // wrote.
        EXPECT_EQ(layout.*roleColumns[static_cast<std::size_t>(r.role)], 'Z');
        EXPECT_EQ(layout.column(r.role), 'Z');
    }
    EXPECT_EQ(roleOfKey("zipcode"), std::nullopt);
}

// Office lists decorate their headings: marks of required columns, notes in brackets, colons,
// full-width letters. What is left names the role; a bracket's words count when the rest names
// nothing.
TEST(ColumnRoles, DecoratedHeadingsNameTheirRoles) {
    struct Case {
        const char16_t* heading;
        std::optional<LayoutRole> role;
    };
    const Case cases[] = {
        {u"수취인*", LayoutRole::name},
        {u"* 받는 사람", LayoutRole::name},
        {u"수취인명", LayoutRole::name},
        {u"수취인명(필수)", LayoutRole::name},
        {u"우편번호(6자리)", LayoutRole::postcode},
        {u"우편 번호", LayoutRole::postcode},
        {u"Zip Code", LayoutRole::postcode},
        {u"Postal code:", LayoutRole::postcode},
        {u"(필수)주소", LayoutRole::address},
        {u"주소 :", LayoutRole::address},
        {u"받는 주소", LayoutRole::address},
        {u"ADDR1", LayoutRole::address},
        {u"ａｄｄｒｅｓｓ", LayoutRole::address},
        {u"주소　１", LayoutRole::address},
        {u"[상세주소]", LayoutRole::detail},
        {u"상세 주소 (동·호수)", LayoutRole::detail},
        {u"· 직책 ·", LayoutRole::title},
        {u"참고사항", std::nullopt},
        {u"(주소)", LayoutRole::address},
        {u"주소지", std::nullopt},
        {u"*", std::nullopt},
        {u"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.heading));
        EXPECT_EQ(roleOfHeading(c.heading), c.role);
    }
    EXPECT_EQ(addressSchemeOfHeading(u"지번 주소*"), AddressScheme::lot);
    EXPECT_EQ(addressSchemeOfHeading(u"도로명주소(신주소)"), AddressScheme::road);
    EXPECT_EQ(addressSchemeOfHeading(u"주소"), AddressScheme::plain);
}

TEST(ColumnRoles, TheTemplateLayoutIsHeadedByEachRolesFirstHeading) {
    const SheetLayout layout = SheetLayout::templateLayout();
    Text headings;
    for (LayoutRole role : layoutRoles) {
        // The template's columns follow the roles' numbers from A on: the first role, the name, is
        // at A and the seventh, the status, at G.
        EXPECT_EQ(layout.column(role), static_cast<char>('A' + static_cast<int>(role)));
        headings += Text(columnRole(role).headings.front()) + u" ";
    }
    EXPECT_EQ(headings, u"성명 직함 우편번호 주소 상세주소 메모 상태 ");
    EXPECT_EQ(roleKeyList(), "name, title, postcode, address, detail, memo, status");
}

// The manual of mailora-fill shows the table as the program has it.
TEST(ColumnRoles, TheManualShowsTheTable) {
    std::ifstream manual(MAILORA_SOURCE_DIR "/docs/fill.md");
    ASSERT_TRUE(manual) << "docs/fill.md";
    std::stringstream text;
    text << manual.rdbuf();
    std::string table;
    std::istringstream lines(roleTableMarkdown());
    // The manual indents the table by two spaces. Each line gets the same indent and the table is
    // searched for as one block, so a difference in a single row fails the test.
    for (std::string line; std::getline(lines, line);) table += "  " + line + "\n";
    EXPECT_NE(text.str().find(table), std::string::npos) << "expected in docs/fill.md:\n" << table;
}

}  // namespace
}  // namespace mailora::testing
