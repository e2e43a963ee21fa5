/*
 * Tests helpers of the sheet code that need no real office: replacing text whatever its case,
 * telling numbers from text, checking cells, comparing sheet sizes with an output format, wording
 * workbook problems and recognising the format of a CSV list. Most tests run a table of inputs
 * with the results expected. The check over a whole workbook uses the memory host. Messages are
 * compared word for word, so a change of wording has to be made here as well.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/encoding.h"
#include "base/failure.h"
#include "sheet/caselessReplace.h"
#include "sheet/cell.h"
#include "sheet/csvFormat.h"
#include "sheet/formatLimits.h"
#include "sheet/saveFormat.h"
#include "sheet/workbookProblem.h"
#include "tests/support/memoryHost.h"

namespace mailora::testing {
namespace {

TEST(ReplaceIgnoringCase, ReplacesEveryOccurrenceWhateverItsCase) {
    // No result means that nothing was replaced: no match, nothing to search for, or an empty
    // text. Matches are taken from the left and do not overlap, so "aaa" with "aa" replaced by "b"
    // gives "ba". Ignoring case covers accented and full-width letters too, while a different
    // accented letter such as "À" is left alone.
    struct Case {
        Text text, what, replacement;
        std::optional<Text> expected;
    };
    const std::vector<Case> cases{
        {u"010-1234-5", u"-", u"", u"01012345"},
        {u"abcABCabc", u"b", u"X", u"aXcAXCaXc"},
        {u"ÀÉ Éé", u"é", u"e", u"Àe ee"},
        {u"ａｂ", u"Ｂ", u"c", u"ａc"},
        {u"aaa", u"aa", u"b", u"ba"},
        {u"서울-중구", u"-", u" ", u"서울 중구"},
        {u"no dash", u"-", u"", std::nullopt},
        {u"anything", u"", u"x", std::nullopt},
        {u"", u"-", u"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replaceIgnoringCase(c.text, c.what, c.replacement), c.expected);
}

TEST(NumberOf, ANumberCellStaysANumberWhileItsTextIsOne) {
    // The leading zero is lost, 0101234 becomes 101234, so this fits only cells that are numbers
    // already.
    EXPECT_EQ(numberOf(u"0101234"), 101234);
    EXPECT_EQ(numberOf(u"-234"), -234);
    EXPECT_EQ(numberOf(u"3.5"), 3.5);
    // The whole text must be a number. A number at its start, followed by something else, is not
    // enough, and neither is a sign alone.
    EXPECT_EQ(numberOf(u"12 34"), std::nullopt);
    EXPECT_EQ(numberOf(u"12a"), std::nullopt);
    EXPECT_EQ(numberOf(u"-"), std::nullopt);
    EXPECT_EQ(numberOf(u""), std::nullopt);
}

TEST(Cell, NamesItsAddressAndRejectsCellsOutsideTheSheet) {
    EXPECT_EQ((Cell{'D', 5}).address(), "D5");
    EXPECT_EQ((Cell{'G', 10000}).address(), "G10000");
    EXPECT_NO_THROW(checkCell({'Z', maxSheetRow}));
    // '@' and '[' are the characters right before 'A' and right after 'Z'. Rows 0 and maxSheetRow
    // + 1 are the neighbours of the valid rows.
    for (Cell bad : {Cell{'@', 1}, Cell{'[', 1}, Cell{'A', 0}, Cell{'A', maxSheetRow + 1}}) {
        try {
            checkCell(bad);
            ADD_FAILURE() << bad.address();
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), failure::hostCallFailed);
        }
    }
}

TEST(FormatLimits, ASheetThatAnOutputFormatWouldCutIsNamedWithTheLimit) {
    // The limits themselves still fit: 65536 rows pass and 65537 fail. Either rows or columns can
    // be the cause, and the message names the one that is too large. The extension counts in any
    // case, and the path suggested is the output with .xlsx in its place.
    struct Case {
        const char* output;
        int rows, columns;
        const char* text;  // empty: it fits
    };
    const Case cases[] = {
        {"/d/list.xls", 65536, 256, ""},
        {"/d/list.xls", 65537, 7,
         "sheet \"원본\" uses 65537 rows, but a .xls file holds 65536 rows and 256 columns: the "
         "rest would be cut off; save it as .xlsx instead (-o /d/list.xlsx)"},
        {"/d/list.XLS", 30, 1000,
         "sheet \"원본\" uses 1000 columns, but a .xls file holds 65536 rows and 256 columns: the "
         "rest would be cut off; save it as .xlsx instead (-o /d/list.xlsx)"},
        {"/d/list.xlsx", 1048576, 16384, ""},
        {"/d/list.ods", 100000, 1000, ""},
        {"/d/list.nxl", 100000, 1000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.output) + " " + std::to_string(c.rows) + "x" +
                     std::to_string(c.columns));
        // A sheet that fits gives no message, which is turned into the empty text of the table.
        EXPECT_EQ(sheetDoesNotFit(c.output, u"원본", c.rows, c.columns).value_or(""), c.text);
    }
}

TEST(FormatLimits, EverySheetOfTheWorkbookMustFit) {
    MemoryHost host;
    host.sheetsOnOpen = {u"안내", u"명단"};
    host.openWorkbook("/d/list.xlsx");
    host.putIn(u"안내", {'A', 3}, u"x");
    // Only the second sheet is too long for .xls, so a check that stopped at the first one would
    // miss it.
    host.putIn(u"명단", {'D', 70000}, u"x");
    EXPECT_EQ(workbookDoesNotFit(host, "/d/out.xlsx"), std::nullopt);
    EXPECT_EQ(workbookDoesNotFit(host, "/d/out.xls").value_or(""),
              "sheet \"명단\" uses 70000 rows, but a .xls file holds 65536 rows and 256 columns: "
              "the rest would be cut off; save it as .xlsx instead (-o /d/out.xlsx)");
}

TEST(WorkbookProblem, EveryKindHasTheToolsWordsAndTheDesktopsKoreanOnes) {
    const std::pair<WorkbookProblem, const char*> kinds[] = {
        {WorkbookProblem::damaged, "damaged"},
        {WorkbookProblem::passwordProtected, "password-protected"},
        {WorkbookProblem::protectedSheet, "protected sheet"},
        {WorkbookProblem::readOnly, "read-only"},
        {WorkbookProblem::heldElsewhere, "open in another program"},
    };
    std::set<Text> korean;
    for (const auto& [kind, words] : kinds) {
        EXPECT_EQ(problemWords(kind), words);
        // insert reports false for a text already in the set, so two kinds with the same Korean
        // words fail here.
        EXPECT_TRUE(korean.insert(Text(koreanProblemWords(kind))).second) << words;
    }
    const WorkbookFailure failure(WorkbookProblem::damaged, "'x.xlsx' is not a workbook");
    // Code that looks only at the failure code treats a workbook problem like any other failed
    // host call.
    EXPECT_EQ(failure.code(), failure::hostCallFailed);
}

}  // namespace
}  // namespace mailora::testing

namespace mailora::testing {
namespace {

// A CSV list's encoding from its bytes and its separator from its heading line: the line with
// the most fields among the first ten, so that a title line above it does not decide; separators
// inside quoted fields do not count.
TEST(CsvFormat, TellsTheEncodingFromTheBytesAndTheSeparatorFromTheHeadingLine) {
    // Converted when the test runs, so that the bytes are really CP949 and not the UTF-8 of a
    // source text.
    const std::string cp949Headings = utf16ToCp949(u"성명;우편번호;주소\r\n");
    // columns is the number of fields in the line that decided. In "cp949" that is the second
    // line, whose four fields beat the three of the headings. In "tab" the comma of the title
    // gives two fields and the tabs of the next line four, so the tab wins.
    struct Case {
        const char* name;
        std::string bytes;
        CsvEncoding encoding;
        char separator;
        int columns;
    };
    // In "quotedLineEnd" the line break inside quotes does not end the line, so three fields are
    // counted. "cutUtf8" ends in the middle of a three-byte character, which is not valid UTF-8,
    // and is taken as CP949. Empty input falls back to UTF-8, a comma and one column.
    const Case cases[] = {
        {"plain", "name,postcode,address\n1,2,3\n", CsvEncoding::utf8, ',', 3},
        {"bom", "\xEF\xBB\xBF" + utf16ToUtf8(u"성명;우편번호;주소\n"), CsvEncoding::utf8WithBom,
         ';', 3},
        {"cp949", cp949Headings + "a;b;c;d\r\n", CsvEncoding::cp949, ';', 4},
        {"tab", utf16ToUtf8(u"명단, 2026년\n성명\t우편번호\t주소\t메모\n"), CsvEncoding::utf8, '\t',
         4},
        {"quotedCommas", "\"a,b,c,d\";x;y\n", CsvEncoding::utf8, ';', 3},
        {"quotedLineEnd", "a,\"b\nc\",d\n", CsvEncoding::utf8, ',', 3},
        {"noSeparator", "주소\n", CsvEncoding::utf8, ',', 1},
        {"cutUtf8", "a,\xEC\x84", CsvEncoding::cp949, ',', 2},
        {"empty", "", CsvEncoding::utf8, ',', 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvFormat f = csvFormatOfBytes(c.bytes);
        EXPECT_EQ(f.encoding, c.encoding);
        EXPECT_EQ(f.separator, c.separator);
        EXPECT_EQ(f.columns, c.columns);
    }
    EXPECT_TRUE(isCsvPath("/x/List.CSV"));
    // Only the last extension decides, so a .csv earlier in the name does not make a CSV list.
    EXPECT_FALSE(isCsvPath("/x/list.csv.xlsx"));
    EXPECT_EQ(saveFormatFor("a.csv"), SaveFormat::csv);
}

}  // namespace
}  // namespace mailora::testing
