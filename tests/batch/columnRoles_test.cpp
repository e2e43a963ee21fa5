#include "sheet/columnRoles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "batch/layoutHeadings.h"
#include "sheet/sheetLayout.h"

namespace mailora::testing {
namespace {

TEST(ColumnRoles, EveryRowReadsBackThroughItsKeyItsColumnAndItsHeadings) {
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
        EXPECT_EQ(layout.*r.column, 'Z');
        EXPECT_EQ(layout.column(r.role), 'Z');
    }
    EXPECT_EQ(roleOfKey("zipcode"), std::nullopt);
}

TEST(ColumnRoles, TheTemplateLayoutIsHeadedByEachRolesFirstHeading) {
    const SheetLayout layout = SheetLayout::templateLayout();
    Text headings;
    for (LayoutRole role : layoutRoles) {
        EXPECT_EQ(layout.column(role), static_cast<char>('A' + static_cast<int>(role)));
        headings += Text(columnRole(role).headings.front()) + u" ";
    }
    EXPECT_EQ(headings, u"성명 직함 우편번호 주소 상세주소 메모 상태 ");
    EXPECT_EQ(roleKeyList(), "name, title, postcode, address, detail, memo, status");
}

// The README shows the table as the program has it.
TEST(ColumnRoles, TheReadmeShowsTheTable) {
    std::ifstream readme(MAILORA_SOURCE_DIR "/README.md");
    ASSERT_TRUE(readme) << "README.md";
    std::stringstream text;
    text << readme.rdbuf();
    std::string table;
    std::istringstream lines(roleTableMarkdown());
    for (std::string line; std::getline(lines, line);) table += "  " + line + "\n";
    EXPECT_NE(text.str().find(table), std::string::npos) << "expected in README.md:\n" << table;
}

}  // namespace
}  // namespace mailora::testing
