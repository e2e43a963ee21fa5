/*
 * Checks the small building blocks around a sheet that work on plain values: text replacement,
 * cell addresses, format limits, failure wording and the reading of CSV bytes. Tables of literal
 * cases feed most of the functions, with SCOPED_TRACE naming the failing row where a loop checks
 * several things. Functions that may have nothing to report return an empty optional, and the
 * tests keep that apart from a real answer. The one test that needs a workbook uses MemoryHost.
 * The CSV tests build their input by encoding text first, so detection, decoding and list checking
 * are tried on real byte sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/encoding.h"
#include "base/failure.h"
#include "sheet/caselessReplace.h"
#include "sheet/cell.h"
#include "sheet/csvCheck.h"
#include "sheet/csvFormat.h"
#include "sheet/formatLimits.h"
#include "sheet/saveFormat.h"
#include "sheet/workbookProblem.h"
#include "tests/support/memoryHost.h"

namespace mailora::testing {
namespace {

TEST(ReplaceIgnoringCase, ReplacesEveryOccurrenceWhateverItsCase) {
    struct Case {
        Text text, what, replacement;
        std::optional<Text> expected;
    };
    // The search runs from left to right and goes on behind what it replaced, so "aaa" with "aa"
    // gives "ba" and matches do not overlap. Case is ignored beyond ASCII too, for accented and
    // fullwidth letters, but an accent still counts: À is not touched by é. No match, and an empty
    // search text, give nullopt and not a copy of the text, so a caller can tell that the cell
    // needs no write.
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
    // A leading zero does not stop a text from being a number, but it is lost: 0101234 becomes
    // 101234. A space inside, a trailing letter or a lone minus sign makes it text.
    EXPECT_EQ(numberOf(u"0101234"), 101234);
    EXPECT_EQ(numberOf(u"-234"), -234);
    EXPECT_EQ(numberOf(u"3.5"), 3.5);
    EXPECT_EQ(numberOf(u"12 34"), std::nullopt);
    EXPECT_EQ(numberOf(u"12a"), std::nullopt);
    EXPECT_EQ(numberOf(u"-"), std::nullopt);
    EXPECT_EQ(numberOf(u""), std::nullopt);
}

// Column codes and their letters, both ways: 'A' + n is the (n + 1)-th column, to XFD.
TEST(Cell, ColumnNamesAndCodesGoBothWaysToTheSheetsLastColumn) {
    struct Case {
        const char* name;
        ColumnCode code;
    };
    // The letters count in base 26 without a zero digit, so the cases sit where the length
    // changes: Z is followed by AA at offset 26, and ZZ at 701 by AAA at 702. XFD is 24 * 676 + 6
    // * 26 + 4 = 16384, the last column, at offset 16383.
    const Case cases[] = {
        {"A", 'A'},         {"C", 'C'},           {"Z", 'Z'},       {"AA", 'A' + 26},
        {"AD", 'A' + 29},   {"AZ", 'A' + 51},     {"BA", 'A' + 52}, {"ZZ", 'A' + 701},
        {"AAA", 'A' + 702}, {"XFD", 'A' + 16383},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(columnName(c.code), c.name);
        EXPECT_EQ(columnCode(c.name), c.code);
    }
    // Letters of either case are accepted, while columnName gives capitals.
    EXPECT_EQ(columnCode("ad"), 'A' + 29);
    EXPECT_EQ(columnCode("xFd"), lastSheetColumn);
    EXPECT_EQ(columnName(lastSheetColumn), "XFD");
    // XFE is the first name past the last column. Spaces are not trimmed, and row digits or
    // letters outside A to Z make the whole name invalid.
    for (const char* bad : {"", "-", "XFE", "ZZZ", "AAAA", "A1", "1", " A", "A ", "Ä", "가"})
        EXPECT_EQ(columnCode(bad), std::nullopt) << bad;
    // A code outside the sheet still names itself in a message.
    EXPECT_EQ(columnName('@'), "[64]");
    // 'A' is 65, so the last column has code 65 + 16383 = 16448 and the next one is shown as its
    // number.
    EXPECT_EQ(columnName(lastSheetColumn + 1), "[16449]");
}

TEST(Cell, NamesItsAddressAndRejectsCellsOutsideTheSheet) {
    EXPECT_EQ((Cell{'D', 5}).address(), "D5");
    EXPECT_EQ((Cell{'G', 10000}).address(), "G10000");
    EXPECT_EQ((Cell{'A' + 29, 2}).address(), "AD2");
    EXPECT_EQ((Cell{lastSheetColumn, maxSheetRow}).address(), "XFD1048576");
    EXPECT_NO_THROW(checkCell({'Z', maxSheetRow}));
    // '[' follows 'Z' in ASCII and so is the code of column AA, a valid column although no letter.
    EXPECT_NO_THROW(checkCell({'[', 1}));
    EXPECT_NO_THROW(checkCell({lastSheetColumn, maxSheetRow}));
    // Each of these lies one step outside the sheet: '@' is the code before 'A', and rows count
    // from 1.
    for (Cell bad :
         {Cell{'@', 1}, Cell{lastSheetColumn + 1, 1}, Cell{'A', 0}, Cell{'A', maxSheetRow + 1}}) {
        try {
            checkCell(bad);
            // Reached when checkCell lets the cell pass; without this line a missing exception
            // would go unnoticed.
            ADD_FAILURE() << bad.address();
        } catch (const Failure& f) {
            EXPECT_EQ(f.code(), failure::hostCallFailed);
        }
    }
}

TEST(FormatLimits, ASheetThatAnOutputFormatWouldCutIsNamedWithTheLimit) {
    struct Case {
        const char* output;
        int rows, columns;
        const char* text;  // empty: it fits
    };
    // The limits are inclusive: 65536 rows and 256 columns still fit, one row more does not. The
    // extension is compared without regard to case, and the suggested path replaces it, so
    // list.XLS becomes list.xlsx.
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
        EXPECT_EQ(sheetDoesNotFit(c.output, u"원본", c.rows, c.columns).value_or(""), c.text);
    }
}

TEST(FormatLimits, EverySheetOfTheWorkbookMustFit) {
    MemoryHost host;
    host.sheetsOnOpen = {u"안내", u"명단"};
    host.openWorkbook("/d/list.xlsx");
    host.putIn(u"안내", {'A', 3}, u"x");
    // The first sheet fits, so the check must go on to the second. One value far down is enough,
    // because the used rows count down to the last filled one.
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
    // insert reports false for a text already in the set, so two kinds that share one Korean
    // wording fail the test.
    std::set<Text> korean;
    for (const auto& [kind, words] : kinds) {
        EXPECT_EQ(problemWords(kind), words);
        EXPECT_TRUE(korean.insert(Text(koreanProblemWords(kind))).second) << words;
    }
    const WorkbookFailure failure(WorkbookProblem::damaged, "'x.xlsx' is not a workbook");
    // The failure carries the general host code, so a handler that looks at the code alone treats
    // it like other host failures.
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
    const std::string cp949Headings = utf16ToCp949(u"성명;우편번호;주소\r\n");
    struct Case {
        const char* name;
        std::string bytes;
        CsvEncoding encoding;
        char separator;
        int columns;
    };
    // In "cp949" the second line wins with four fields over the heading's three. In "tab" the
    // title splits into two fields at its comma, fewer than the four of the tab line. "cutUtf8"
    // ends after two bytes of a three-byte sequence, so it is not valid UTF-8 and falls to CP949.
    // Without a separator, or without any bytes, the answer is a comma and one column.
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
        // A code unit may hold the byte of a separator, a quote or a line end: UTF-16 is read
        // as text. 갬 is U+AC2C, 꼊 U+AF0A, 눢 U+B222.
        {"utf16le", csvBytes(u"성명;갬\n꼊;눢;x\n", CsvEncoding::utf16le), CsvEncoding::utf16le,
         ';', 3},
        {"utf16be", csvBytes(u"a\tb\r\n갬\t꼊\n", CsvEncoding::utf16be), CsvEncoding::utf16be, '\t',
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvFormat f = csvFormatOfBytes(c.bytes);
        EXPECT_EQ(f.encoding, c.encoding);
        EXPECT_EQ(f.separator, c.separator);
        EXPECT_EQ(f.columns, c.columns);
    }
    EXPECT_TRUE(isCsvPath("/x/List.CSV"));
    // The last extension decides, not a .csv earlier in the name.
    EXPECT_FALSE(isCsvPath("/x/list.csv.xlsx"));
    EXPECT_EQ(saveFormatFor("a.csv"), SaveFormat::csv);
}

TEST(CsvFormat, UnicodeTextIsWrittenBackInItsOwnByteOrder) {
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end. The byte order mark comes first, then 가 (U+AC00) as 00 AC here and as AC 00 in the
    // big-endian line below.
    EXPECT_EQ(csvBytes(u"가,\n", CsvEncoding::utf16le), std::string("\xFF\xFE\x00\xAC,\0\n\0", 8));
    EXPECT_EQ(csvBytes(u"가,\n", CsvEncoding::utf16be), std::string("\xFE\xFF\xAC\x00\0,\0\n", 8));
    for (const CsvEncoding e : {CsvEncoding::utf8, CsvEncoding::utf8WithBom, CsvEncoding::cp949,
                                CsvEncoding::utf16le, CsvEncoding::utf16be}) {
        SCOPED_TRACE(csvEncodingName(e));
        // Going there and back must give the same text, so the mark that csvBytes puts in front
        // may not show up as a character. 똠 is in CP949 but not in the smaller KS X 1001 set, so a
        // plain EUC-KR conversion would lose it.
        EXPECT_EQ(csvText(csvBytes(u"우편번호,주소\n똠,\"a\"\n", e), e),
                  u"우편번호,주소\n똠,\"a\"\n");
    }
}

// A list that the office would cut, garble or shift is named with its line or cell before a run.
TEST(CsvCheck, NamesTheLineOrCellThatWouldNotComeBackAsItWent) {
    const std::string cp949 = utf16ToCp949(u"홍길동,서울 종로구\n");
    const std::string utf8 = utf16ToUtf8(u"김철수,부산 중구\n");
    std::string manyRows = "a\n";
    for (int i = 0; i < maxSheetRow; ++i) manyRows += "1\n";
    // manyRows has its heading and maxSheetRow lines more, one row too many. Leaving out the two
    // bytes of "a\n" gives a list that fills the sheet exactly.
    std::string fullRows(manyRows.begin() + 2, manyRows.end());
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;  // a part of the message; nullptr: none
    };
    const Case cases[] = {
        {"cp949", "name,address\n" + cp949 + cp949, nullptr},
        {"utf8", "name,address\n" + utf8 + utf8, nullptr},
        {"cp949ThenUtf8", "name,address\n" + cp949 + cp949 + utf8 + cp949,
         "line 4 is in UTF-8, but line 2 is in CP949"},
        {"utf8ThenCp949", "name,address\n" + utf8 + cp949,
         "line 3 is in CP949, but line 2 is in UTF-8"},
        {"bomThenCp949", "\xEF\xBB\xBF" + utf8 + cp949,
         "line 2 is in CP949, but line 1 is in UTF-8"},
        {"neither", "a\n\xFF\xFF\n", "line 2 holds bytes that are neither UTF-8 nor CP949"},
        {"utf16", csvBytes(u"a,b\n똠,c\n", CsvEncoding::utf16le), nullptr},
        {"bomThenOnlyCp949",
         "\xEF\xBB\xBF"
         "a\n" +
             cp949,
         "line 2 is in CP949, but line 1"},
        {"cutUtf16", csvBytes(u"a\n가", CsvEncoding::utf16be).substr(0, 7),
         "line 2 holds UTF-16 that is cut"},
        {"loneSurrogate", csvBytes(u"a\nb\n\xD800", CsvEncoding::utf16le), "line 3 holds UTF-16"},
        {"fullSheet", fullRows, nullptr},
        {"tooManyRows", manyRows, "the list has 1048577 rows, but a sheet holds 1048576"},
        {"quotedLineEndsAreOneRow", "a,\"" + std::string(10, '\n') + "\"\n", nullptr},
        {"fullCell", "a,b\n1," + std::string(csvFieldLimit, 'x') + "\n", nullptr},
        {"longCell", "a,b\n1,2\n3,\"" + std::string(csvFieldLimit + 1, 'x') + "\"\n",
         "cell B3 holds more than 65535 characters"},
        {"quotesCountOnce",
         "a\n\"" + std::string(csvFieldLimit / 2 + 1, '"') +
             std::string(csvFieldLimit / 2 + 1, '"') + "\"\n",
         nullptr},
        {"longKoreanCell", "a;b\n;" + utf16ToCp949(std::u16string(csvFieldLimit + 1, u'가')),
         "cell B2 holds more than 65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problem = csvListProblem(c.bytes);
        if (!c.problem) {
            EXPECT_EQ(problem, std::nullopt);
        } else {
            // Stops this test before an empty optional is dereferenced below.
            ASSERT_TRUE(problem);
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

}  // namespace
}  // namespace mailora::testing
