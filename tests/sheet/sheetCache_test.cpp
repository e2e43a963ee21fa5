/*
 * Drives a SheetCache with no spreadsheet behind it: columns are handed in as if read, writes are
 * queued, and the plan that comes out is compared with literal runs, cells and fills. The cache
 * answers reads from queued writes first, then from the columns it was given. Taking a plan
 * empties the queue but leaves the written values known, so several tests go on with the same
 * cache afterwards. Notes wait in a queue of their own, and a cell that has one stays out of the
 * runs.
 */
#include <gtest/gtest.h>

#include <map>

#include "sheet/calc/sheetCache.h"

namespace mailora::testing {
using namespace mailora::calc;
namespace {

using Column = SheetCache::Column;

// A column read from row 1; rows listed in oneByOne hold a note or formula.
Column column(std::vector<Text> values, std::vector<int> oneByOne = {},
              std::vector<int> numbers = {}) {
    // Both flag vectors get one entry for each value, so the row numbers passed must lie between 1
    // and values.size(): row 8 sets index 7, and a larger row would write past the end. The
    // formula flags are not touched here; a test that needs them sets them itself.
    Column c;
    c.values = std::move(values);
    c.oneByOne.assign(c.values.size(), false);
    c.number.assign(c.values.size(), false);
    for (int row : oneByOne) c.oneByOne[row - 1] = true;
    for (int row : numbers) c.number[row - 1] = true;
    return c;
}

TEST(SheetCache, ReadsPendingWritesOverTheColumnRead) {
    SheetCache cache;
    // No value means the column was not read, which differs from the empty text of a cell known to
    // be empty.
    EXPECT_EQ(cache.value({'D', 2}), std::nullopt);
    cache.addColumn('D', column({u"주소", u"서울"}));
    EXPECT_EQ(cache.value({'D', 2}), u"서울");
    // Two rows were read, so row 9 lies below them and counts as known empty.
    EXPECT_EQ(cache.value({'D', 9}), u"");
    EXPECT_EQ(cache.hasContent({'D', 9}), false);
    cache.setValue({'D', 2}, u"부산");
    cache.setValue({'D', 9}, u"대구");
    EXPECT_EQ(cache.value({'D', 2}), u"부산");
    EXPECT_EQ(cache.hasContent({'D', 9}), true);
    // The returned plan is dropped on purpose: taking it is what turns the queued values into
    // known ones.
    cache.takePlan();
    EXPECT_EQ(cache.value({'D', 2}), u"부산");
    EXPECT_EQ(cache.value({'D', 9}), u"대구");
    EXPECT_FALSE(cache.hasPending());

    Column formulas = column({u"h", u"3", u""});
    formulas.formula = {false, true, true};
    cache.addColumn('E', formulas);
    EXPECT_FALSE(cache.formula({'E', 1}));
    EXPECT_TRUE(cache.formula({'E', 2}));
    EXPECT_EQ(cache.hasContent({'E', 3}), true) << "a formula with an empty result";
    EXPECT_FALSE(cache.formula({'E', 9}));
    EXPECT_FALSE(cache.formula({'F', 2})) << "a column not read";
    cache.setValue({'E', 2}, u"x");
    EXPECT_FALSE(cache.formula({'E', 2})) << "written over: text from now on";
    cache.takePlan();
    EXPECT_FALSE(cache.formula({'E', 2}));
    EXPECT_TRUE(cache.formula({'E', 3}));
}

TEST(SheetCache, PlansRunsBridgingOnlyKnownEmptyRows) {
    SheetCache cache;
    //                     1      2    3    4     5    6    7    8
    cache.addColumn('C', column({u"h", u"", u"", u"x", u"", u"", u"", u"n"}, {8}));
    cache.setValue({'C', 2}, u"a");
    cache.setValue({'C', 3}, u"b");
    cache.setValue({'C', 6}, u"c");   // rows 4 (content) and 5 (empty) between: no bridge
    cache.setValue({'C', 7}, u"");    // already empty: dropped
    cache.setValue({'C', 8}, u"d");   // a note: one by one
    cache.setValue({'C', 20}, u"e");  // below the used area: empty, without notes
    cache.setValue({'E', 2}, u"f");   // a column not read: one by one
    const auto plan = cache.takePlan();
    ASSERT_EQ(plan.runs.size(), 3u);
    EXPECT_EQ(plan.runs[0].firstRow, 2);
    EXPECT_EQ(plan.runs[0].values, (std::vector<Text>{u"a", u"b"}));
    EXPECT_EQ(plan.runs[1].firstRow, 6);
    EXPECT_EQ(plan.runs[1].values, (std::vector<Text>{u"c"}));
    // Rows 6 and 20 are not bridged, because row 8 between them has content and is written on its
    // own.
    EXPECT_EQ(plan.runs[2].firstRow, 20);
    const std::vector<std::pair<Cell, Text>> single{{{'C', 8}, u"d"}, {{'E', 2}, u"f"}};
    EXPECT_EQ(plan.cells, single);

    SheetCache gaps;
    gaps.addColumn('G', column(std::vector<Text>(10)));
    gaps.setValue({'G', 2}, u"6");
    gaps.setValue({'G', 5}, u"15");
    gaps.setValue({'G', 14}, u"8");
    const auto bridged = gaps.takePlan();
    // One run covers rows 2 to 14, which makes 14 - 2 + 1 = 13 values. Rows 3, 4 and 6 to 10 were
    // read as empty and rows 11 to 13 lie below the rows read, so filling them with empty text
    // loses nothing. Index 1 is row 3, index 3 is row 5 and index 12 is row 14.
    ASSERT_EQ(bridged.runs.size(), 1u);
    EXPECT_EQ(bridged.runs[0].firstRow, 2);
    ASSERT_EQ(bridged.runs[0].values.size(), 13u);
    EXPECT_EQ(bridged.runs[0].values[1], u"");
    EXPECT_EQ(bridged.runs[0].values[3], u"15");
    EXPECT_EQ(bridged.runs[0].values[12], u"8");

    // Long gaps are not bridged, however empty.
    const int gap = SheetCache::maxBridgedRows;
    // Exactly gap rows lie between 2 and 3 + gap, the longest stretch still bridged; gap + 1 rows
    // lie between 3 + gap and 5 + 2 * gap, one too many. The sheet's last row shows that a run may
    // end at the very edge.
    const std::vector<int> rows{2, 3 + gap, 5 + 2 * gap, maxSheetRow};
    SheetCache longGaps;
    longGaps.addColumn('G', column(std::vector<Text>(10)));
    for (int row : rows) longGaps.setValue({'G', row}, u"x");
    const auto far = longGaps.takePlan();
    ASSERT_EQ(far.runs.size(), 3u);
    EXPECT_EQ(far.runs[0].firstRow, 2);
    EXPECT_EQ(far.runs[0].values.size(), static_cast<size_t>(gap + 2));
    EXPECT_EQ(far.runs[1].firstRow, rows[2]);
    EXPECT_EQ(far.runs[2].firstRow, maxSheetRow);
    EXPECT_EQ(far.runs[2].values, std::vector<Text>{u"x"});
}

// A cell given a note after its column was read is written on its own from then on, within the
// rows read and below them; the runs around it stay runs.
TEST(SheetCache, ACellNotedLaterIsWrittenOnItsOwn) {
    SheetCache cache;
    cache.addColumn('C', column({u"h", u"", u"", u"", u""}));
    cache.markNoted({'C', 3});
    cache.markNoted({'C', 8});
    cache.markNoted({'E', 2});  // a column not read: nothing to learn
    for (int row = 2; row <= 9; ++row) cache.setValue({'C', row}, u"x");
    const auto plan = cache.takePlan();
    // The writes to rows 2 to 9 break at the noted rows 3 and 8, which leaves 2 alone, 4 to 7
    // together and 9 alone.
    ASSERT_EQ(plan.runs.size(), 3u);
    EXPECT_EQ(plan.runs[0].firstRow, 2);
    EXPECT_EQ(plan.runs[0].values.size(), 1u);
    EXPECT_EQ(plan.runs[1].firstRow, 4);
    EXPECT_EQ(plan.runs[1].values.size(), 4u);
    EXPECT_EQ(plan.runs[2].firstRow, 9);
    const std::vector<std::pair<Cell, Text>> single{{{'C', 3}, u"x"}, {{'C', 8}, u"x"}};
    EXPECT_EQ(plan.cells, single);
    EXPECT_EQ(cache.value({'C', 8}), u"x");
}

// Notes given are known at once and held back until taken, a column's together; a row of a read
// column without a note is known to have none, any other is not known.
TEST(SheetCache, KnowsTheNotesGivenAndHoldsThemBack) {
    SheetCache cache;
    cache.addColumn('C', column({u"h", u"", u"n", u""}, {3}));
    EXPECT_EQ(cache.note({'C', 2}), Text());
    EXPECT_EQ(cache.note({'C', 3}), std::nullopt) << "a note or formula the sheet holds";
    EXPECT_EQ(cache.note({'C', 40}), Text()) << "below the rows read";
    EXPECT_EQ(cache.note({'D', 2}), std::nullopt) << "a column not read";
    cache.setNote({'C', 4}, u"이전 우편번호: 100-000");
    cache.setNote({'D', 2}, u"b");
    // knowNote makes a note readable without queueing it: takeNotes below returns C4 and D2, but
    // not C2.
    cache.knowNote({'C', 2}, u"2015년 6자리 우편번호");
    EXPECT_EQ(cache.note({'C', 4}), u"이전 우편번호: 100-000");
    EXPECT_EQ(cache.note({'D', 2}), u"b");
    EXPECT_EQ(cache.note({'C', 2}), u"2015년 6자리 우편번호");
    ASSERT_TRUE(cache.hasPendingNotes());
    const auto taken = cache.takeNotes();
    const std::map<ColumnCode, std::map<int, Text>> expected{
        {'C', {{4, u"이전 우편번호: 100-000"}}}, {'D', {{2, u"b"}}}};
    EXPECT_EQ(taken, expected);
    EXPECT_FALSE(cache.hasPendingNotes());
    EXPECT_EQ(cache.note({'C', 4}), u"이전 우편번호: 100-000") << "still known once written";
    cache.setValue({'C', 4}, u"04524");
    EXPECT_EQ(cache.takePlan().cells.size(), 1u) << "a noted cell is written on its own";
    cache.clear();
    // After clear the column counts as unread again, so the answer is unknown and not an empty
    // note.
    EXPECT_EQ(cache.note({'C', 4}), std::nullopt);
}

TEST(SheetCache, DropsOnlyWritesThatChangeNothing) {
    SheetCache cache;
    cache.addColumn('C', column({u"h", u"04524", u"4524", u""}, {}, {3}));
    cache.setValue({'C', 2}, u"04524");  // the same text
    cache.setValue({'C', 3}, u"4524");   // text over the number 4524: the cell becomes text
    cache.setValue({'C', 4}, u"");
    const auto plan = cache.takePlan();
    // One of three writes survives: equal text is dropped unless the cell holds a number.
    ASSERT_EQ(plan.runs.size(), 1u);
    EXPECT_EQ(plan.runs[0].firstRow, 3);
    EXPECT_EQ(plan.runs[0].values, (std::vector<Text>{u"4524"}));
    EXPECT_TRUE(plan.cells.empty());

    cache.setValue({'C', 3}, u"4524");  // now text already
    EXPECT_TRUE(cache.takePlan().empty());
}

TEST(SheetCache, GroupsFillsByColourIntoRowRanges) {
    SheetCache cache;
    for (int row : {2, 3, 4, 7}) cache.setColorIndex({'D', row}, 256);
    cache.setColorIndex({'D', 5}, 6);
    cache.setColorIndex({'D', 3}, 15);  // the last write of a cell holds
    EXPECT_EQ(cache.pendingColorIndex({'D', 3}), 15);
    const auto plan = cache.takePlan();
    ASSERT_EQ(plan.fills.size(), 3u);
    // Looks a colour up by its index, so the test does not depend on the order of the fills in the
    // plan.
    auto ranges = [&](int index) {
        std::vector<std::pair<int, int>> out;
        for (const auto& [i, list] : plan.fills)
            if (i == index)
                for (const auto& r : list) out.emplace_back(r.firstRow, r.lastRow);
        return out;
    };
    // Row 3 went over to colour 15, so what would have been the range 2 to 4 falls apart into two
    // single rows.
    EXPECT_EQ(ranges(256), (std::vector<std::pair<int, int>>{{2, 2}, {4, 4}, {7, 7}}));
    EXPECT_EQ(ranges(15), (std::vector<std::pair<int, int>>{{3, 3}}));
    EXPECT_EQ(ranges(6), (std::vector<std::pair<int, int>>{{5, 5}}));
    // A colour is forgotten once planned, unlike a value, which stays readable.
    EXPECT_EQ(cache.pendingColorIndex({'D', 3}), std::nullopt);
}

}  // namespace
}  // namespace mailora::testing
