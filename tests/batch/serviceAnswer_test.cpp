#include <gtest/gtest.h>

#include "batch/rowMarks.h"
#include "tests/support/memoryHost.h"

namespace mailora::testing {
namespace {

// The service's answers land in the list's own columns, in the order the host sees them; a row
// the service left is yellow and says 6.
TEST(WriteServiceAnswer, APostcodeAndAnUnresolvedRowInTheListsColumns) {
    MemoryHost host;
    host.openWorkbook("book.xlsx");
    ASSERT_TRUE(host.bindWorksheet(u"원본"));
    SheetLayout layout;
    layout.postcode = 'F';
    layout.address = 'G';
    layout.status = 'H';
    host.put({'F', 13}, u"old");
    const size_t before = host.journal().size();
    EXPECT_EQ(writeServiceAnswer(host, layout, {12, u"03700"}), PostcodeWrite::found);
    EXPECT_EQ(writeServiceAnswer(host, layout, {13, u"N"}), PostcodeWrite::none);
    const std::vector<std::string> calls(host.journal().begin() + before, host.journal().end());
    const std::vector<std::string> expected = {
        "select G12",        "setValue F12 03700",  "select G13",
        "clearContents F13", "setColorIndex G13 6", "setValue H13 6",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(host.cell({'F', 12}).value, u"03700");
    EXPECT_TRUE(host.cell({'F', 13}).value.empty());
    EXPECT_EQ(host.cell({'G', 13}).colorIndex, 6);
    EXPECT_EQ(host.cell({'H', 13}).value, u"6");
}

}  // namespace
}  // namespace mailora::testing
