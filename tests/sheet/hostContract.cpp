/*
 * Holds the expectations that each host passed to the suite has to meet in the same way. The
 * fixture opens a session with a fresh template before each test, and freshWorkbook or
 * heldWorkbook swaps the workbook in the middle of one. Many tests run their steps twice, directly
 * and inside a BulkScope, because writes held back by the scope must read like direct ones. The
 * scope ends within its pass, so its writes reach the workbook before the next pass starts or
 * replaces it.
 */
#include "tests/sheet/hostContract.h"

#include <optional>
#include <vector>

#include "base/failure.h"
#include "batch/findEndRow.h"
#include "batch/layoutDetection.h"
#include "sheet/bulkScope.h"

namespace mailora::testing {
namespace {

const Text source = u"원본";

struct Put {
    Cell cell;
    Text value;
};

void put(SheetHost& host, const std::vector<Put>& cells) {
    for (const auto& p : cells) host.setValue(p.cell, p.value);
}

// Passes only when the call throws a Failure with this code. An exception of another type is not
// caught here and reaches the test framework, which fails the test. The checks do not return
// early, so a loop of calls goes on after a mismatch.
template <class Call>
void expectFailure(FailureCode code, Call&& call) {
    try {
        call();
        ADD_FAILURE() << "no failure, expected " << static_cast<int>(code);
    } catch (const Failure& f) {
        EXPECT_EQ(f.code(), code) << f.description();
    }
}

TEST_P(HostContract, OpensTheTemplateWithItsHeadings) {
    EXPECT_TRUE(host().hasActiveWorkbook());
    EXPECT_FALSE(host().activeWorkbookReadOnly());
    EXPECT_FALSE(host().activeWorkbookHeldElsewhere());
    const std::vector<Text> headings{u"성명",     u"직함", u"우편번호", u"주소",
                                     u"상세주소", u"메모", u"상태"};
    // Column codes are consecutive characters, so the distance from 'A' is the index into the
    // headings: 'C' gives 2, the third heading.
    for (char c = 'A'; c <= 'G'; ++c) EXPECT_EQ(host().value({c, 1}), headings[c - 'A']);
    EXPECT_EQ(host().value({'H', 1}), u"");
    EXPECT_EQ(host().usedRowCount(), 1);
}

TEST_P(HostContract, ListsTheSheetsAndTheUsedColumnsAndReadsTheTemplatesLayout) {
    EXPECT_EQ(host().worksheetNames(), std::vector<Text>{u"원본"});
    EXPECT_EQ(host().usedColumnCount(), 7);
    const LayoutDetection detection = detectLayout(host());
    // Stops the test here when no layout was found, because the next line dereferences it.
    ASSERT_TRUE(detection.layout) << detection.problem;
    EXPECT_EQ(*detection.layout, SheetLayout::templateLayout());
    for (bool bulk : {false, true}) {
        SCOPED_TRACE(bulk ? "in bulk" : "direct");
        freshWorkbook();
        std::optional<BulkScope> scope;
        if (bulk) scope.emplace(host());
        // One value far from the template's cells is enough to widen both counts: J is the tenth
        // column, and the row is 5, although everything between is empty. In the bulk pass the
        // counts must include this write while it is still held back.
        host().setValue({'J', 5}, u"비고");
        EXPECT_EQ(host().usedColumnCount(), 10);
        EXPECT_EQ(host().usedRowCount(), 5);
    }
}

TEST_P(HostContract, ValuesAreStoredAsTheTextWritten) {
    // Several of these would change if the sheet interpreted them as typed input: 04524 would lose
    // its leading zero and =1+1 would become 2. The surrounding spaces and the text of 300
    // characters check that nothing is trimmed or cut.
    const std::vector<Put> cells{
        {{'A', 2}, u"홍길동"},   {{'C', 2}, u"04524"},
        {{'C', 3}, u"010-1234"}, {{'D', 2}, u"서울특별시 중구 세종대로 110"},
        {{'E', 2}, u"=1+1"},     {{'F', 2}, u"  spaced  "},
        {{'G', 2}, u"6"},        {{'B', 2}, Text(300, u'가')},
    };
    for (bool bulk : {false, true}) {
        SCOPED_TRACE(bulk ? "in bulk" : "direct");
        // Writes that leave a cell as it is may be dropped: each pass starts from the template.
        freshWorkbook();
        {
            std::optional<BulkScope> scope;
            if (bulk) scope.emplace(host());
            put(host(), cells);
            for (const auto& p : cells)
                EXPECT_EQ(host().value(p.cell), p.value) << p.cell.address();
            // These two cells already have a value written in the same scope, so the later
            // emptying has to win over the earlier write, both now and after the scope has ended.
            host().setValue({'C', 2}, u"");
            host().clearContents({'C', 3});
            EXPECT_EQ(host().value({'C', 2}), u"");
            EXPECT_EQ(host().value({'C', 3}), u"");
        }
        // The inner block has ended the scope, so the bulk pass now checks what arrived in the
        // workbook and not what was held back.
        EXPECT_EQ(host().value({'A', 2}), u"홍길동");
        EXPECT_EQ(host().value({'E', 2}), u"=1+1");
        EXPECT_EQ(host().value({'C', 2}), u"");
        EXPECT_EQ(host().value({'C', 3}), u"");
    }
}

// A sheet of results beside the list: added after the last sheet, written as text, emptied by the
// next replace; the list's sheet stays bound all the while, and is never replaced itself.
TEST_P(HostContract, ASheetIsAddedOrReplacedAndWrittenWithRowsOfText) {
    host().setValue({'A', 2}, u"홍길동");
    host().replaceWorksheet(u"검색결과");
    // Rows go down from row 1 and may differ in length. The third has one value, so B3 stays
    // empty.
    host().writeRows(u"검색결과", 1, {{u"행", u"우편번호"}, {u"2", u"03172"}, {u"3"}});
    EXPECT_EQ(host().value({'A', 2}), u"홍길동");
    EXPECT_EQ(host().worksheetNames(), (std::vector<Text>{u"원본", u"검색결과"}));
    // Reading follows the bound sheet, so the results can be checked only after binding their
    // sheet, and the list has to be bound again before the next replace.
    ASSERT_TRUE(host().bindWorksheet(u"검색결과"));
    EXPECT_EQ(host().value({'B', 1}), u"우편번호");
    EXPECT_EQ(host().value({'B', 2}), u"03172");
    EXPECT_EQ(host().value({'A', 3}), u"3");
    EXPECT_EQ(host().value({'B', 3}), u"");
    ASSERT_TRUE(host().bindWorksheet(u"원본"));
    host().replaceWorksheet(u"검색결과");
    host().writeRows(u"검색결과", 1, {{u"행"}});
    EXPECT_EQ(host().worksheetNames(), (std::vector<Text>{u"원본", u"검색결과"}));
    ASSERT_TRUE(host().bindWorksheet(u"검색결과"));
    EXPECT_EQ(host().value({'A', 1}), u"행");
    // The first round left 03172 in B2. Reading it as empty shows that the replace removed the old
    // rows, since the new write covers A1 alone.
    EXPECT_EQ(host().value({'B', 2}), u"");
    // The sheet of results is the bound one at this point, so replacing it must fail.
    EXPECT_THROW(host().replaceWorksheet(u"검색결과"), Failure);
    ASSERT_TRUE(host().bindWorksheet(u"원본"));
    // Writing to a name that is not in the workbook fails and does not add a sheet by itself.
    EXPECT_THROW(host().writeRows(u"없는시트", 1, {{u"x"}}), Failure);
}

TEST_P(HostContract, CellsOutsideTheSheetFail) {
    // One cell just past each edge: '@' is the character before 'A', then the column after the
    // last, row 0, and the row after the last.
    for (Cell cell :
         {Cell{'@', 1}, Cell{lastSheetColumn + 1, 1}, Cell{'D', 0}, Cell{'D', maxSheetRow + 1}}) {
        expectFailure(failure::hostCallFailed, [&] { host().value(cell); });
        expectFailure(failure::hostCallFailed, [&] { host().setValue(cell, u"x"); });
    }
    // The second argument is the last column to read, and it has the same limit as a single cell.
    expectFailure(failure::hostCallFailed, [&] { host().rowValues(1, lastSheetColumn + 1); });
}

// Columns past Z are cells like any other, to the sheet's last column, XFD; a row reads in one
// piece as it does cell by cell.
TEST_P(HostContract, ColumnsPastZHoldCellsToTheSheetsLastColumn) {
    // Codes run on past 'Z' without a gap, so 'Z' + 1 is AA. AD is column 26 + 4 = 30, and XFD is
    // 24 * 676 + 6 * 26 + 4 = 16384.
    const ColumnCode ad = *columnCode("AD"), xfd = *columnCode("XFD");
    for (bool bulk : {false, true}) {
        SCOPED_TRACE(bulk ? "in bulk" : "direct");
        freshWorkbook();
        std::optional<BulkScope> scope;
        if (bulk) scope.emplace(host());
        put(host(), {{{'Z', 2}, u"z"},
                     {{'Z' + 1, 2}, u"aa"},
                     {{ad, 2}, u"서울 중구 회현1가"},
                     {{ad, 3}, u"010-1234"},
                     {{xfd, 2}, u"끝"}});
        EXPECT_EQ(host().value({'Z' + 1, 2}), u"aa");
        EXPECT_EQ(host().value({ad, 2}), u"서울 중구 회현1가");
        EXPECT_EQ(host().value({xfd, 2}), u"끝");
        EXPECT_EQ(host().usedColumnCount(), maxSheetColumns);
        const std::vector<Text> row = host().rowValues(2, ad);
        // The row runs from A to AD, empty cells included, so the entry for a column is at its
        // code minus 'A'.
        ASSERT_EQ(row.size(), 30u);
        for (ColumnCode c = 'A'; c <= ad; ++c)
            EXPECT_EQ(row[static_cast<size_t>(c - 'A')], host().value({c, 2})) << columnName(c);
        EXPECT_EQ(host().rowValues(2, xfd).back(), u"끝");
        EXPECT_EQ(host().columnEnd(ad), (ColumnEnd{3, 3}));
        host().setColorIndex({ad, 3}, 6);
        EXPECT_EQ(host().colorIndex({ad, 3}), 6);
    }
    // Works on the workbook of the last pass, where AD3 still holds 010-1234. The heading in A1
    // shows that another column is left alone.
    host().replaceInColumn(ad, u"-", u"");
    EXPECT_EQ(host().value({ad, 3}), u"0101234");
    EXPECT_EQ(host().value({'A', 1}), u"성명");
}

TEST_P(HostContract, ColourIndexesRoundTrip) {
    // Indexes whose colour does not appear earlier in the palette read back as written.
    std::vector<int> indexes{256};
    // Leaves out 25 to 32, 34 and 54, so 46 indexes remain, or 47 with the 256 above.
    for (int i = 1; i <= 56; ++i)
        if (i < 25 || i == 33 || (i >= 35 && i != 54)) indexes.push_back(i);
    for (bool bulk : {true, false}) {
        SCOPED_TRACE(bulk ? "in bulk" : "direct");
        {
            std::optional<BulkScope> scope;
            if (bulk) scope.emplace(host());
            // Index i goes to row i + 2, below the heading, so the 47 values fill D2 to D48.
            for (size_t i = 0; i < indexes.size(); ++i)
                host().setColorIndex({'D', static_cast<int>(i) + 2}, indexes[i]);
        }
        for (size_t i = 0; i < indexes.size(); ++i)
            EXPECT_EQ(host().colorIndex({'D', static_cast<int>(i) + 2}), indexes[i]);
        // Writing 256 takes the fills off again, so the direct pass does not find the colours of
        // the bulk pass and succeed by accident.
        for (size_t i = 0; i < indexes.size(); ++i)
            host().setColorIndex({'D', static_cast<int>(i) + 2}, 256);
        EXPECT_EQ(host().colorIndex({'D', 3}), 256);
    }
    EXPECT_EQ(host().colorIndex({'E', 9}), 256);
}

TEST_P(HostContract, CommentsKeepTheCellsValueAndFill) {
    EXPECT_EQ(host().comment({'C', 2}), u"");
    for (bool bulk : {true, false}) {
        SCOPED_TRACE(bulk ? "in bulk" : "direct");
        std::optional<BulkScope> scope;
        if (bulk) scope.emplace(host());
        host().setValue({'C', 2}, u"135-897");
        host().setColorIndex({'C', 2}, 6);
        host().setComment({'C', 2}, u"직접 선택");
        // A bulk write of the column after the note keeps it.
        for (int row = 2; row <= 6; ++row)
            host().setValue({'C', row}, u"100-01" + Text(1, u'0' + row));
        // Ends the bulk work here, so the checks below read the workbook itself. In the direct
        // pass there is no scope and this does nothing.
        scope.reset();
        EXPECT_EQ(host().comment({'C', 2}), u"직접 선택");
        EXPECT_EQ(host().value({'C', 2}), u"100-012");
        EXPECT_EQ(host().colorIndex({'C', 2}), 6);
        host().setComment({'C', 2}, u"다시");
        EXPECT_EQ(host().comment({'C', 2}), u"다시");
        host().setComment({'C', 2}, u"직접 선택");
    }
    // C3 received values in the same bulk write as C2 but no note, so the note must not have
    // spread down the column.
    EXPECT_EQ(host().comment({'C', 3}), u"");
}

// Notes of a column read and written in one go give what cell-by-cell calls give: a user's note
// read as it is, rows without one empty, a note replaced or taken off by empty text, values and
// fills kept, the cells beside untouched, also when values were written in bulk just before.
TEST_P(HostContract, NotesOfAColumnAreReadAndWrittenInOneGo) {
    for (bool bulk : {true, false}) {
        SCOPED_TRACE(bulk ? "in bulk" : "direct");
        freshWorkbook();
        // These notes are in the workbook before the scope opens, so the bulk pass has to find
        // notes it did not write itself.
        host().setComment({'C', 3}, u"사용자 메모\n둘째 줄");
        host().setComment({'C', 5}, u"지울 메모");
        host().setComment({'D', 4}, u"옆 칸");
        std::optional<BulkScope> scope;
        if (bulk) scope.emplace(host());
        for (int row = 2; row <= 7; ++row)
            host().setValue({'C', row}, u"135-89" + Text(1, u'0' + row));
        host().setColorIndex({'C', 3}, 6);
        // Both rows are included, so 2 to 6 gives five entries, the first for row 2. Row 5 is the
        // fourth.
        EXPECT_EQ(host().comments('C', 2, 6),
                  (std::vector<Text>{u"", u"사용자 메모\n둘째 줄", u"", u"지울 메모", u""}));
        EXPECT_EQ(host().comments('C', 4, 4), std::vector<Text>{u""});
        // Each pair is a row and its new note. Rows 4 and 6 are not listed and stay as they were,
        // while the empty text for row 5 removes its note.
        host().setComments('C', {{2, u"2015년 6자리 우편번호"},
                                 {3, u"사용자 메모\n둘째 줄\n2015년 6자리 우편번호"},
                                 {5, u""},
                                 {7, u"2015년 6자리 우편번호"}});
        // An empty list is allowed and changes nothing.
        host().setComments('C', {});
        // Values written after the notes keep them.
        host().setValue({'C', 7}, u"04524");
        scope.reset();
        EXPECT_EQ(host().comments('C', 1, 8),
                  (std::vector<Text>{u"", u"2015년 6자리 우편번호",
                                     u"사용자 메모\n둘째 줄\n2015년 6자리 우편번호", u"", u"", u"",
                                     u"2015년 6자리 우편번호", u""}));
        // Reading a single row through the column call must agree with the call for one cell, also
        // for rows without a note.
        for (int row = 2; row <= 8; ++row)
            EXPECT_EQ(host().comments('C', row, row).front(), host().comment({'C', row})) << row;
        EXPECT_EQ(host().comment({'D', 4}), u"옆 칸");
        EXPECT_EQ(host().value({'C', 2}), u"135-892");
        EXPECT_EQ(host().value({'C', 5}), u"135-895");
        EXPECT_EQ(host().value({'C', 7}), u"04524");
        EXPECT_EQ(host().colorIndex({'C', 3}), 6);
    }
    expectFailure(failure::hostCallFailed, [&] { host().comments('C', 2, maxSheetRow + 1); });
    // One row outside the sheet fails the whole call. The valid row 2 comes first in the list, yet
    // its old note is still there below, so nothing may be written before all rows are checked.
    expectFailure(failure::hostCallFailed, [&] {
        host().setComments('C', {{2, u"x"}, {maxSheetRow + 1, u"x"}});
    });
    EXPECT_EQ(host().comment({'C', 2}), u"2015년 6자리 우편번호");

    // A column whose code does not fit a byte (EA) keeps its notes in that column.
    const ColumnCode wide = *columnCode("EA");
    host().setComments(wide, {{2, u"2015년 6자리 우편번호"}});
    EXPECT_EQ(host().comment({wide, 2}), u"2015년 6자리 우편번호");
    EXPECT_EQ(host().comments(wide, 2, 2), std::vector<Text>{u"2015년 6자리 우편번호"});
}

TEST_P(HostContract, ColourIndexOutsideItsRangeFails) {
    host().setColorIndex({'D', 2}, 15);
    // Valid are 1 to 56 and 256, so 0, 57 and 255 lie right beside the limits. A refused index
    // must leave the earlier fill of 15 in place.
    for (int index : {0, 57, 255, -4142})
        expectFailure(failure::hostCallFailed, [&] { host().setColorIndex({'D', 2}, index); });
    EXPECT_EQ(host().colorIndex({'D', 2}), 15);
    host().setColorIndex({'D', 2}, 6);
    EXPECT_EQ(host().colorIndex({'D', 2}), 6);
}

TEST_P(HostContract, FindsTheEndRowOfTheAddresses) {
    // The two expected numbers differ on purpose: usedRows counts a value or a fill in any column,
    // while endRow follows the addresses in D. A memo in F8 below an address in D3 gives 8 and 3.
    struct Case {
        const char* name;
        std::vector<Put> values;
        std::vector<Cell> coloured;
        int usedRows;
        int endRow;
    };
    // With D2, D4 and D7 filled the end row is 7, so the search must not stop at the first gap.
    // Where D has nothing but its heading the result is 1, even with detailed addresses in E2 and
    // E3. The last case empties the headings, and D4 is still found.
    const std::vector<Case> cases{
        {"headings only", {}, {}, 1, 1},
        {"address in the last used row",
         {{{'D', 2}, u"a"}, {{'D', 3}, u"b"}, {{'D', 4}, u"c"}, {{'D', 5}, u"d"}},
         {},
         5,
         5},
        {"rows without an address at the end",
         {{{'D', 2}, u"a"}, {{'D', 3}, u"b"}, {{'F', 8}, u"memo"}},
         {},
         8,
         3},
        {"a gap among the addresses",
         {{{'D', 2}, u"a"}, {{'D', 4}, u"c"}, {{'D', 7}, u"f"}, {{'G', 9}, u"6"}},
         {},
         9,
         7},
        {"formatted rows below the addresses",
         {{{'D', 2}, u"a"}, {{'D', 3}, u"b"}},
         {{'D', 9}},
         9,
         3},
        {"detailed addresses only", {{{'E', 2}, u"x"}, {{'E', 3}, u"y"}}, {}, 3, 1},
        {"no heading row",
         {{{'A', 1}, u""},
          {{'B', 1}, u""},
          {{'C', 1}, u""},
          {{'D', 1}, u""},
          {{'E', 1}, u""},
          {{'F', 1}, u""},
          {{'G', 1}, u""},
          {{'D', 3}, u"a"},
          {{'D', 4}, u"b"},
          {{'E', 6}, u"x"}},
         {},
         6,
         4},
    };
    for (const auto& c : cases) {
        for (bool bulk : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bulk ? ", in bulk" : ", direct"));
            freshWorkbook();
            // Values and fills are written before the scope opens, so the bulk pass tests reading
            // existing cells from within a scope, not writes held back.
            put(host(), c.values);
            for (Cell cell : c.coloured) host().setColorIndex(cell, 6);
            std::optional<BulkScope> scope;
            if (bulk) scope.emplace(host());
            EXPECT_EQ(host().usedRowCount(), c.usedRows);
            EXPECT_EQ(findEndRow(host()), c.endRow);
        }
    }
}

TEST_P(HostContract, FindsTheLastRowsOfAColumnAndLeavesTheSelection) {
    struct Case {
        const char* name;
        std::vector<Put> values;
        std::vector<Cell> coloured;
        char column;
        ColumnEnd end;
    };
    // A column with a heading alone and a completely empty one both give 1, so a result of 1 does
    // not tell whether row 1 is filled. The fill in D20 does not count, as only contents make the
    // end of a column.
    const std::vector<Case> cases{
        {"headings only", {}, {}, 'D', {1, 1}},
        {"an empty column", {{{'D', 2}, u"a"}}, {}, 'H', {1, 1}},
        {"gaps among the addresses",
         {{{'D', 2}, u"a"}, {{'D', 4}, u"c"}, {{'D', 8}, u"g"}, {{'D', 9}, u"h"}},
         {},
         'D',
         {9, 9}},
        {"other columns and fills further down",
         {{{'D', 2}, u"a"}, {{'D', 3}, u"b"}, {{'F', 12}, u"memo"}},
         {{'D', 20}},
         'D',
         {3, 3}},
        {"a title above the headings and nothing below them",
         {{{'A', 1}, u"고객 명단"}, {{'D', 1}, u""}, {{'D', 3}, u"주소"}},
         {},
         'D',
         {3, 3}},
    };
    for (const auto& c : cases) {
        for (bool bulk : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (bulk ? ", in bulk" : ", direct"));
            freshWorkbook();
            put(host(), c.values);
            for (Cell cell : c.coloured) host().setColorIndex(cell, 6);
            std::optional<BulkScope> scope;
            if (bulk) scope.emplace(host());
            // Finding the end of the column must leave the active cell where it was, so a row that
            // no case expects as its end is selected first.
            host().select({'B', 5});
            EXPECT_EQ(host().columnEnd(c.column), c.end);
            EXPECT_EQ(host().activeCellRow(), 5);
        }
    }
}

TEST_P(HostContract, TheLastRowsCountWritesHeldBack) {
    BulkScope scope(host());
    host().setValue({'D', 2}, u"a");
    host().setValue({'D', 7}, u"g");
    EXPECT_EQ(host().columnEnd('D'), (ColumnEnd{7, 7}));
    // Emptying a cell is a write too. While held back it must already hide D7, so the end falls
    // back to D2 and does not stay at 7.
    host().setValue({'D', 7}, u"");
    EXPECT_EQ(host().columnEnd('D'), (ColumnEnd{2, 2}));
}

TEST_P(HostContract, ReplacesInTheWholeColumnAndKeepsTextText) {
    put(host(), {{{'C', 2}, u"010-1234"},
                 {{'C', 3}, u"04-524"},
                 {{'C', 4}, u"abc-DEF-"},
                 {{'C', 6}, u"12345"},
                 {{'D', 2}, u"서울-중구"}});
    host().replaceInColumn('C', u"-", u"");
    // After a replace the active cell is in row 1.
    EXPECT_EQ(host().activeCellRow(), 1);
    EXPECT_EQ(host().value({'C', 1}), u"우편번호");
    // Without the dash the text looks like a number. It must stay text, or the leading zero would
    // be lost.
    EXPECT_EQ(host().value({'C', 2}), u"0101234");
    EXPECT_EQ(host().value({'C', 3}), u"04524");
    // Each match in a cell is replaced, not just the first.
    EXPECT_EQ(host().value({'C', 4}), u"abcDEF");
    EXPECT_EQ(host().value({'C', 5}), u"");
    EXPECT_EQ(host().value({'C', 6}), u"12345");
    EXPECT_EQ(host().value({'D', 2}), u"서울-중구");

    // The search ignores case: def finds DEF in abcDEF and leaves abcx.
    host().replaceInColumn('C', u"def", u"x");
    EXPECT_EQ(host().value({'C', 4}), u"abcx");

    // No dash is left in the column. A replace that finds nothing must neither fail nor turn the
    // remaining digits into numbers.
    host().replaceInColumn('C', u"-", u"");
    host().select({'C', 2});
    EXPECT_EQ(host().activeCellRow(), 2);
    EXPECT_EQ(host().value({'C', 2}), u"0101234");
    EXPECT_EQ(host().value({'C', 3}), u"04524");
}

TEST_P(HostContract, ReplacesFromTheFirstRowGiven) {
    put(host(), {{{'C', 1}, u"2026-12-01"}, {{'C', 2}, u"a-b"}, {{'C', 3}, u"010-1234"}});
    // The last argument is the first row to change, so the dashes of the date in row 1 remain.
    host().replaceInColumn('C', u"-", u"", 2);
    EXPECT_EQ(host().value({'C', 1}), u"2026-12-01");
    EXPECT_EQ(host().value({'C', 2}), u"ab");
    EXPECT_EQ(host().value({'C', 3}), u"0101234");
}

TEST_P(HostContract, ReplaceInBulkSeesAndIsSeenByHeldBackWrites) {
    BulkScope scope(host());
    // Reading C2 before the write and the replace matters: a host that keeps what it has read must
    // not answer with this old empty value later.
    EXPECT_EQ(host().value({'C', 2}), u"");
    host().setValue({'C', 2}, u"123-456");
    // The value to change is still held back, so the replace has to take it into account. The
    // write to C3 afterwards must in turn keep its dash.
    host().replaceInColumn('C', u"-", u"");
    EXPECT_EQ(host().value({'C', 2}), u"123456");
    host().setValue({'C', 3}, u"7-8");
    EXPECT_EQ(host().value({'C', 3}), u"7-8");
}

TEST_P(HostContract, BulkWorkNestsAndShowsItsWritesAfterwards) {
    host().beginBulk();
    host().beginBulk();
    host().setValue({'D', 2}, u"가");
    host().setColorIndex({'D', 2}, 8);
    // Closes the inner level alone. The outer one is still open, so the flush and the write to G2
    // below happen during bulk work.
    host().endBulk();
    EXPECT_EQ(host().value({'D', 2}), u"가");
    host().flush();
    host().setValue({'G', 2}, u"8");
    host().endBulk();
    host().endBulk();  // one too many is harmless
    EXPECT_EQ(host().value({'D', 2}), u"가");
    EXPECT_EQ(host().colorIndex({'D', 2}), 8);
    EXPECT_EQ(host().value({'G', 2}), u"8");
}

TEST_P(HostContract, SavingAsAnotherFileMakesItTheWorkbooksOwn) {
    heldWorkbook();
    EXPECT_TRUE(host().activeWorkbookReadOnly());
    EXPECT_TRUE(host().activeWorkbookHeldElsewhere());
    // A workbook held by another program cannot be saved in place.
    expectFailure(failure::hostCallFailed, [&] { saveWorkbook(); });
    // Neither name has an extension that a workbook can be saved under. The refused attempts must
    // leave the workbook in its held state.
    for (const char* name : {"copy.txt", "copy"})
        expectFailure(failure::hostCallFailed, [&] { host().saveWorkbookAs(newPath(name)); });
    EXPECT_TRUE(host().activeWorkbookHeldElsewhere());

    host().setValue({'D', 2}, u"가");
    // From here on the workbook belongs to the new file, so it is no longer read-only and the save
    // in place below succeeds. D2 was written before the change and D3 after it; both have to
    // remain.
    host().saveWorkbookAs(newPath("copy.nxl"));
    EXPECT_FALSE(host().activeWorkbookReadOnly());
    EXPECT_FALSE(host().activeWorkbookHeldElsewhere());
    host().setValue({'D', 3}, u"나");
    saveWorkbook();
    EXPECT_EQ(host().value({'D', 2}), u"가");
    EXPECT_EQ(host().value({'D', 3}), u"나");
}

TEST_P(HostContract, AMissingWorksheetBindsNothing) {
    // The session had bound a sheet already. A failed bind must drop that binding as well, or
    // later calls would quietly work on the previous sheet. They fail until a bind succeeds.
    EXPECT_FALSE(host().bindWorksheet(u"없는 시트"));
    expectFailure(failure::hostCallFailed, [&] { host().value({'D', 2}); });
    expectFailure(failure::hostCallFailed, [&] { host().activate(); });
    expectFailure(failure::hostCallFailed, [&] { host().columnEnd('D'); });
    EXPECT_TRUE(host().bindWorksheet(source));
    host().activate();
    EXPECT_EQ(host().value({'D', 1}), u"주소");
}

TEST_P(HostContract, VisibleIsWhatWasSet) {
    host().setVisible(true);
    EXPECT_TRUE(visible());
    host().setVisible(false);
    EXPECT_FALSE(visible());
    // The width has to be positive even while the window is hidden.
    EXPECT_GT(host().width(), 0);
}

}  // namespace
}  // namespace mailora::testing
