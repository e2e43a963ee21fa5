/*
 * Tests the finding of a list's columns at two levels. layoutFromHeadings gets a sheet name, one
 * heading row, the number of columns in use and the user's choices, and must return a layout or a
 * text saying why there is none. detectLayout gets a MemoryHost with whole sheets and has to
 * settle the sheet and the heading row before it comes to the same result; it leaves the sheet it
 * chose bound. The builders and the constant heading rows are shared between tests, while each
 * test fills a host of its own.
 */
#include "batch/layoutDetection.h"

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "tests/support/memoryHost.h"

namespace mailora::testing {
namespace {

// A heading row from column A on; empty texts leave their cell empty.
std::vector<SheetHeading> headingRow(std::initializer_list<const char16_t*> texts) {
    std::vector<SheetHeading> out;
    char column = 'A';
    for (const char16_t* t : texts) {
        if (*t) out.push_back({column, t});
        // The column moves on past an empty text too, so later headings keep their place: a row of
        // "1", a name, an empty text and an address puts the address at D, not at C.
        ++column;
    }
    return out;
}

// Builds an expected layout from one letter for each role. The string must be as long as
// layoutRoles, since the loop indexes it by role. "E-FGH-K" gives the name E, the postcode F, the
// address G, the detail H and the status K, and leaves title and memo without a column.
SheetLayout layoutOf(const char16_t* sheet, const char* columns, char diagnostics,
                     bool statusAdded) {
    // columns: name title postcode address detail memo status, "-" for none.
    SheetLayout l;
    l.sheet = sheet;
    for (size_t i = 0; i < layoutRoles.size(); ++i)
        l.setColumn(layoutRoles[i], columns[i] == '-' ? noColumn : columns[i]);
    l.diagnostics = diagnostics;
    l.statusAdded = statusAdded;
    return l;
}

// The layout of a list whose address or postcode heading carries an upload form's required mark.
SheetLayout uploadForm(SheetLayout layout) {
    layout.uploadForm = true;
    return layout;
}

// The same with each role's column by its letters, for columns past Z: "-" for none.
SheetLayout layoutOfNames(const char16_t* sheet, std::vector<const char*> columns,
                          const char* diagnostics, bool statusAdded) {
    // value() throws on a name that is no column. The cases are built as globals, so a mistyped
    // name ends the program before a test runs instead of giving a wrong expectation.
    const auto code = [](const char* name) {
        return std::string_view(name) == "-" ? noColumn : columnCode(name).value();
    };
    SheetLayout l;
    l.sheet = sheet;
    // columns needs an entry for each role, in the order of layoutRoles; a shorter list would be
    // read past its end.
    for (size_t i = 0; i < layoutRoles.size(); ++i) l.setColumn(layoutRoles[i], code(columns[i]));
    l.diagnostics = code(diagnostics);
    l.statusAdded = statusAdded;
    return l;
}

// One call of layoutFromHeadings with its outcome. When layout is set, the result must equal it in
// full; when it is empty, the result must have no layout and its problem text must contain the
// given part.
struct HeadingCase {
    const char* name;
    std::vector<SheetHeading> headings;
    // Counts the columns holding anything, data included, so it can be larger than the number of
    // headings: four headings with six used columns put an added status at G.
    int usedColumns;
    // The user's own columns, which go before what the headings say; noColumn takes the role out
    // of the layout.
    std::vector<ColumnChoice> choices;
    std::optional<SheetLayout> layout;
    const char* problem;  // part of the problem when there is no layout
};

// Two rules give the last columns of the layouts spelled out here. An added status takes the
// column after the last one used or chosen. The diagnostics go to the memo's column where there is
// one, otherwise to the column after the status. registeredMail uses ten columns and has no memo,
// so it gets K and L; mixedWithBlanksInside has its memo at E, so its status is F and its
// diagnostics E.
const HeadingCase headingCases[] = {
    {"template",
     headingRow({u"성명", u"직함", u"우편번호", u"주소", u"상세주소", u"메모", u"상태"}),
     7,
     {},
     SheetLayout::templateLayout(),
     ""},
    {"registeredMail",
     headingRow({u"수수료", u"환부", u"규격", u"중량", u"수취인", u"우편번호", u"기본주소",
                 u"상세주소", u"문서번호", u"문서제목"}),
     10,
     {},
     layoutOf(u"원본", "E-FGH-K", 'L', true),
     ""},
    {"englishInAnyCaseAndBlanks",
     headingRow({u"Address", u" ZIPCODE ", u"Name", u"status", u"memo", u"Title"}),
     6,
     {},
     layoutOf(u"원본", "CFBA-ED", 'E', false),
     ""},
    {"mixedWithBlanksInside",
     headingRow({u"받는분", u"우편 번호", u"도로명주소", u"나머지 주소", u"비고"}),
     5,
     {},
     layoutOf(u"원본", "A-BCDEF", 'E', true),
     ""},
    {"dataPastTheHeadingsPushesTheStatusOut",
     headingRow({u"이름", u"새우편번호", u"주소1", u"주소2"}),
     6,
     {},
     layoutOf(u"원본", "A-BCD-G", 'H', true),
     ""},
    {"registeredMailFormWithMarks",
     headingRow({u"수수료", u"환부", u"규격", u"중량", u"수취인*", u"우편번호*", u"기본주소*",
                 u"상세주소", u"문서번호", u"문서제목"}),
     10,
     {},
     uploadForm(layoutOf(u"원본", "E-FGH-K", 'L', true)),
     ""},
    {"bracketsColonsAndFullWidthForms",
     headingRow(
         {u"(필수)수령인", u"우편번호(6자리)", u"주소 :", u"ＡＤＤＲ２", u"【비고】", u"· 직책 ·"}),
     6,
     {},
     layoutOf(u"원본", "AFBCDEG", 'E', true),
     ""},
    {"decomposedHangulAsSomeSystemsWriteIt",
     headingRow({u"\u1109\u1165\u11BC\u1106\u1167\u11BC",
                 u"\u110B\u116E\u1111\u1167\u11AB\u1107\u1165\u11AB\u1112\u1169",
                 u"\u110C\u116E\u1109\u1169",
                 u"\u1109\u1161\u11BC\u1109\u1166\u110C\u116E\u1109\u1169"}),
     4,
     {},
     layoutOf(u"원본", "A-BCD-E", 'F', true),
     ""},
    {"twoPlainAddressesStayAQuestion",
     headingRow({u"성명", u"우편번호", u"주소", u"주소 :"}),
     4,
     {},
     std::nullopt,
     "several headings name the address (C 주소, D 주소 :)"},
    {"ambiguityResolvedByAChoice",
     headingRow({u"성명", u"우편번호", u"도로명주소", u"지번주소"}),
     4,
     {{LayoutRole::address, 'D'}},
     layoutOf(u"원본", "A-BD--E", 'F', true),
     ""},
    {"missingAddress",
     headingRow({u"성명", u"우편번호", u"주소지"}),
     3,
     {},
     std::nullopt,
     "no address heading (주소, 기본주소, 주소1, 도로명주소, 지번주소, 배송지, 배송지주소, "
     "받는주소, "
     "소재지, address, address1 or addr1)"},
    {"missingPostcode", headingRow({u"성명", u"주소"}), 2, {}, std::nullopt, "no postcode heading"},
    {"noHeadingsAtAll", {}, 1, {}, std::nullopt, "no address heading"},
    {"choicesWithoutHeadings",
     {},
     3,
     {{LayoutRole::postcode, 'A'}, {LayoutRole::address, 'B'}, {LayoutRole::detail, 'C'}},
     layoutOf(u"원본", "--ABC-D", 'E', true),
     ""},
    {"aChoiceOnAnotherRolesColumn",
     headingRow({u"성명", u"우편번호", u"주소"}),
     3,
     {{LayoutRole::detail, 'A'}},
     std::nullopt,
     "column A is given to both the name and the detail"},
    {"aChoiceOfNoneDropsARole",
     headingRow({u"성명", u"우편번호", u"주소", u"메모", u"비고"}),
     5,
     {{LayoutRole::memo, noColumn}},
     layoutOf(u"원본", "A-BC--F", 'G', true),
     ""},
    {"noStatusChosenAddsOne",
     headingRow({u"우편번호", u"주소", u"상태"}),
     3,
     {{LayoutRole::status, noColumn}},
     layoutOf(u"원본", "--AB--D", 'E', true),
     ""},
    {"aListToADGetsTheStatusInAE",
     [] {
         // headingRow fills neighbouring columns only, so the two far ones are added by hand.
         // Column codes run on past 'Z' without a gap: 'A' + 25 is Z, 'A' + 28 is AC and 'A' + 29
         // is AD, the thirtieth column.
         auto headings = headingRow({u"성명"});
         headings.push_back({'A' + 28, u"우편번호"});
         headings.push_back({'A' + 29, u"주소"});
         return headings;
     }(),
     30,
     {},
     layoutOfNames(u"원본", {"A", "-", "AC", "AD", "-", "-", "AE"}, "AF", true),
     ""},
    {"aColumnPastZChosen",
     headingRow({u"성명", u"우편번호"}),
     2,
     {{LayoutRole::address, 'A' + 40}},
     layoutOfNames(u"원본", {"A", "-", "B", "AO", "-", "-", "AP"}, "AQ", true),
     ""},
    {"aStatusAddedAtTheSheetsLastColumn",
     headingRow({u"우편번호", u"주소"}),
     maxSheetColumns - 1,
     {},
     layoutOfNames(u"원본", {"-", "-", "A", "B", "-", "-", "XFD"}, "-", true),
     ""},
    {"noColumnLeftForTheStatus",
     headingRow({u"우편번호", u"주소"}),
     maxSheetColumns,
     {},
     std::nullopt,
     "no column is left after XFD for the status"},
};

class HeadingTest : public ::testing::TestWithParam<HeadingCase> {};

// The sheet name is the same for each case, so an expected layout has to carry 원본 as its sheet.
TEST_P(HeadingTest, GivesTheLayoutOrSaysWhy) {
    const HeadingCase& c = GetParam();
    const LayoutDetection d = layoutFromHeadings(u"원본", c.headings, c.usedColumns, c.choices);
    // The headings come back whether or not a layout was found, so they can still be shown to the
    // user when there is none.
    EXPECT_EQ(d.headings, c.headings);
    if (c.layout) {
        // An ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(d.layout) << d.problem;
        // The text is compared first as it reads best in a failure. It does not show the
        // diagnostics column, so that is compared by itself, and the comparison of the whole
        // layouts covers the remaining fields.
        EXPECT_EQ(layoutText(*d.layout), layoutText(*c.layout));
        EXPECT_EQ(d.layout->diagnostics, c.layout->diagnostics);
        EXPECT_EQ(*d.layout, *c.layout);
    } else {
        // The streamed text is evaluated only when the expectation fails, that is when there is a
        // layout, so an empty optional is not dereferenced here.
        EXPECT_FALSE(d.layout) << layoutText(*d.layout);
        EXPECT_NE(d.problem.find(c.problem), std::string::npos) << d.problem;
    }
}

// The case names become part of the test names, where googletest takes only letters, digits and
// underscores and no duplicates. A new case needs a name that keeps to this.
INSTANTIATE_TEST_SUITE_P(Headings, HeadingTest, ::testing::ValuesIn(headingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A lot-number (or plain) and a road-name address column are one address: the other one is
// searched, the road-name one stands in where it is empty, in either order and whatever marks
// they carry.
TEST(LayoutDetection, ALotNumberAndARoadNameAddressAreOneAddressWithAFallback) {
    struct Case {
        std::vector<SheetHeading> headings;
        char address, fallback;
        const char* line;
    };
    const Case cases[] = {
        {headingRow({u"성명", u"우편번호", u"도로명주소", u"지번주소"}), 'D', 'C',
         "sheet \"원본\": name=A title=- postcode=B address=D (지번주소), fallback C (도로명주소) "
         "detail=- memo=- status=E (added)"},
        {headingRow({u"지번 주소*", u"우편번호", u"성명", u"[도로명주소]"}), 'A', 'D',
         "sheet \"원본\": name=C title=- postcode=B address=A (지번 주소*), fallback D "
         "([도로명주소]) detail=- memo=- status=E (added)"},
        {headingRow({u"성명", u"우편번호", u"주소", u"도로명주소"}), 'C', 'D',
         "sheet \"원본\": name=A title=- postcode=B address=C (주소), fallback D (도로명주소) "
         "detail=- memo=- status=E (added)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each of these heading rows fills A to D, hence the count of 4 and the added status at E.
        const LayoutDetection d = layoutFromHeadings(u"원본", c.headings, 4);
        ASSERT_TRUE(d.layout) << d.problem;
        EXPECT_EQ(d.layout->address, c.address);
        EXPECT_EQ(d.layout->addressFallback, c.fallback);
        EXPECT_EQ(layoutText(*d.layout), c.line);
    }
    // The user's address column leaves no fallback.
    const LayoutDetection chosen =
        layoutFromHeadings(u"원본", cases[0].headings, 4, {{LayoutRole::address, 'C'}});
    // Without the choice the same headings give the address D with C as its fallback. With C
    // chosen, the lot-number column D is not kept as a fallback in turn.
    ASSERT_TRUE(chosen.layout) << chosen.problem;
    EXPECT_EQ(chosen.layout->address, 'C');
    EXPECT_EQ(chosen.layout->addressFallback, noColumn);
}

TEST(LayoutDetection, OffersWhatItFoundWhenItCannotTell) {
    const LayoutDetection d = layoutFromHeadings(
        u"명단", headingRow({u"성명", u"우편번호", u"주소", u"배송지", u"비고"}), 5);
    // 주소 and 배송지 both name the address and neither is a road-name column that could stand in for
    // the other, so the role stays open. The settled roles are still handed over in found, and no
    // status column is added to it.
    ASSERT_FALSE(d.layout);
    EXPECT_EQ(d.found.name, 'A');
    EXPECT_EQ(d.found.postcode, 'B');
    EXPECT_EQ(d.found.address, noColumn);
    EXPECT_EQ(d.found.memo, 'E');
    EXPECT_EQ(d.found.status, noColumn);
}

TEST(LayoutDetection, TheHeadingsSeenAreListedWithTheirColumnsPastZToo) {
    struct Case {
        std::vector<SheetHeading> headings;
        int usedColumns;
        const char* line;
    };
    // The line is made from the headings, not from the number of columns in use: thirty columns
    // without a heading still read "none", and the columns between Z and AD are not mentioned.
    const Case cases[] = {
        {headingRow({u"항목", u"내용"}), 2, "headings in row 1: A 항목, B 내용"},
        {{}, 1, "headings in row 1: none"},
        {{}, 30, "headings in row 1: none"},
        {{{'A', u"성명"}, {'Z', u"우편번호"}, {'A' + 29, u"주소"}, {lastSheetColumn, u"끝"}},
         maxSheetColumns,
         "headings in row 1: A 성명, Z 우편번호, AD 주소, XFD 끝"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(headingsLine(layoutFromHeadings(u"명단", c.headings, c.usedColumns)), c.line);
    }
}

// A workbook of sheets with heading rows, in the memory host.
struct Workbook {
    // The sheet names are set before the workbook is opened and the headings written after it. The
    // default sheet is dropped by its position, not by its name, so a 원본 among the given sheets
    // stays.
    explicit Workbook(std::vector<std::pair<Text, std::vector<SheetHeading>>> sheets) {
        for (const auto& [name, headings] : sheets) host.sheetsOnOpen.push_back(name);
        host.sheetsOnOpen.erase(host.sheetsOnOpen.begin());  // the default "원본"
        host.openWorkbook("list.xls");
        for (const auto& [name, headings] : sheets)
            for (const SheetHeading& h : headings) host.putIn(name, {h.column, 1}, h.text);
    }
    // Open to the tests and not const, because detectLayout binds a sheet in it.
    MemoryHost host;
};

// Names the name, postcode, address and detail in E to H; the columns around them fit no role.
const auto registered = headingRow({u"수수료", u"환부", u"규격", u"중량", u"수취인", u"우편번호",
                                    u"기본주소", u"상세주소", u"문서번호", u"문서제목"});
// Has no address heading, so a sheet with this row gives no layout unless the user chooses
// columns.
const auto summary = headingRow({u"합계", u"건수"});

TEST(LayoutDetection, ReadsTheFirstSheetThatNamesAnAddressAndBindsIt) {
    Workbook w({{u"요약", summary}, {u"등기", registered}, {u"기타", registered}});
    const LayoutDetection d = detectLayout(w.host);
    ASSERT_TRUE(d.layout) << d.problem;
    EXPECT_EQ(d.layout->sheet, u"등기");
    EXPECT_EQ(d.layout->postcode, 'F');
    // put and cell work on the bound sheet. The value goes to whichever sheet detectLayout left
    // bound; finding it again after binding 등기 by name proves that it was that one.
    w.host.put({'F', 2}, u"bound");
    EXPECT_EQ(w.host.cell({'F', 2}).value, u"bound");
    w.host.bindWorksheet(u"등기");
    EXPECT_EQ(w.host.cell({'F', 2}).value, u"bound");
}

TEST(LayoutDetection, TakesTheSourceSheetWhenThereIsOneEvenWithoutAnAddress) {
    Workbook w({{u"등기", registered}, {u"원본", summary}});
    // 등기 comes first and has all it needs, yet 원본 is taken for its name alone. The result then
    // tells of the headings found there instead of falling back on the other sheet.
    const LayoutDetection d = detectLayout(w.host);
    EXPECT_FALSE(d.layout);
    EXPECT_EQ(d.sheet, u"원본");
    EXPECT_EQ(d.headings, summary);
}

TEST(LayoutDetection, ASheetNamedIsReadWhateverTheOthersHold) {
    Workbook w({{u"원본", registered}, {u"등기", registered}});
    // Without a name 원본 would be taken, so 등기 can only come from the argument.
    const LayoutDetection d = detectLayout(w.host, Text(u"등기"));
    ASSERT_TRUE(d.layout) << d.problem;
    EXPECT_EQ(d.layout->sheet, u"등기");
}

TEST(LayoutDetection, WithoutAnAddressAnywhereTheFirstSheetIsTheOneToAskAbout) {
    // 기타 names a postcode, which is not enough to prefer it: only an address heading makes a sheet
    // the one to read, and without one the order of the sheets decides.
    Workbook w({{u"요약", summary}, {u"기타", headingRow({u"우편번호"})}});
    const LayoutDetection d = detectLayout(w.host);
    EXPECT_FALSE(d.layout);
    EXPECT_EQ(d.sheet, u"요약");
    EXPECT_EQ(d.headings, summary);
    EXPECT_NE(d.problem.find("no sheet has an address heading"), std::string::npos) << d.problem;

    // The choices are applied to the same first sheet. Its headings end at B, but the chosen
    // columns reach D, so the added status goes to E.
    const LayoutDetection chosen = detectLayout(
        w.host, std::nullopt, {{LayoutRole::postcode, 'C'}, {LayoutRole::address, 'D'}});
    ASSERT_TRUE(chosen.layout) << chosen.problem;
    EXPECT_EQ(chosen.layout->sheet, u"요약");
    EXPECT_EQ(chosen.layout->status, 'E');
}

// A sheet whose rows are given from row 1; empty texts leave their cell empty.
MemoryHost sheetOfRows(std::initializer_list<std::vector<SheetHeading>> rows) {
    MemoryHost host;
    host.openWorkbook("list.xlsx");
    host.bindWorksheet(u"원본");
    // An empty entry takes up a row number as well, so a row's place in the argument is its row in
    // the sheet.
    int row = 1;
    for (const auto& cells : rows) {
        for (const SheetHeading& h : cells) host.put({h.column, row}, h.text);
        ++row;
    }
    return host;
}

// 번호 names no role, so the name is at B, the postcode at C, the address at D and the detail at E,
// and an added status goes to F.
const auto listHeadings = headingRow({u"번호", u"성명", u"우편번호", u"주소", u"상세주소"});
const auto firstRecipient = headingRow({u"1", u"홍길동", u"", u"서울 종로구 세종로 1", u""});

// The heading row is the first of the first ten that names an address and another role: a
// title, a date and a note above it are not headings, and a row naming only an address is not.
TEST(LayoutDetection, FindsTheHeadingRowBelowATitle) {
    MemoryHost host = sheetOfRows({headingRow({u"2026년 거래처 발송 명단"}),
                                   headingRow({u"작성일: 2026-12-01", u"", u"", u"주소"}),
                                   listHeadings, firstRecipient});
    const LayoutDetection d = detectLayout(host);
    ASSERT_TRUE(d.layout) << d.problem;
    EXPECT_EQ(d.headingRow, 3);
    EXPECT_EQ(d.layout->headingRow, 3);
    EXPECT_EQ(d.layout->firstDataRow(), 4);
    EXPECT_EQ(d.layout->postcode, 'C');
    EXPECT_EQ(d.layout->status, 'F');
    EXPECT_TRUE(layoutText(*d.layout).starts_with("sheet \"원본\" (headings in row 3): name=B"))
        << layoutText(*d.layout);
    // Only the first 18 characters are compared, the length of the expected beginning; the
    // headings themselves follow it.
    EXPECT_EQ(headingsLine(d).substr(0, 18), "headings in row 3:");
}

TEST(LayoutDetection, TheTemplatesHeadingRowIsRowOne) {
    MemoryHost host = sheetOfRows(
        {headingRow({u"성명", u"직함", u"우편번호", u"주소", u"상세주소", u"메모", u"상태"}),
         firstRecipient});
    const LayoutDetection d = detectLayout(host);
    ASSERT_TRUE(d.layout) << d.problem;
    // The whole layout is compared, not just its heading row.
    EXPECT_EQ(*d.layout, SheetLayout::templateLayout());
}

// Headings that fit no rule leave row 1 the heading row; the user's columns then keep the first
// row that names any role out of the data, and a heading row given is taken as it is.
TEST(LayoutDetection, ChoicesAndAGivenRowSettleTheHeadingRow) {
    // In row 3 only 주소 names a role. The search wants an address and one role more, so the row is
    // not taken by itself.
    MemoryHost host = sheetOfRows({headingRow({u"발송 목록"}),
                                   {},
                                   headingRow({u"받는곳", u"번호", u"주소"}),
                                   firstRecipient});
    const LayoutDetection none = detectLayout(host);
    EXPECT_FALSE(none.layout);
    EXPECT_EQ(none.headingRow, 1);

    const std::vector<ColumnChoice> choices{{LayoutRole::postcode, 'B'},
                                            {LayoutRole::address, 'C'}};
    const LayoutDetection chosen = detectLayout(host, std::nullopt, choices);
    ASSERT_TRUE(chosen.layout) << chosen.problem;
    EXPECT_EQ(chosen.layout->headingRow, 3);

    // Row 2 is empty and still accepted: the choices supply the postcode and the address, the two
    // columns a layout cannot do without.
    const LayoutDetection given = detectLayout(host, std::nullopt, choices, 2);
    ASSERT_TRUE(given.layout) << given.problem;
    EXPECT_EQ(given.layout->headingRow, 2);
}

// Not looked for, but named: the advice is to give that row.
TEST(LayoutDetection, AHeadingRowBelowTheTenthIsNotLookedForButFoundForTheAdvice) {
    MemoryHost host;
    host.openWorkbook("list.xlsx");
    host.bindWorksheet(u"원본");
    // Fills the ten rows that are searched with text that names no role, which leaves the real
    // headings in row 11, the first one beyond them.
    for (int row = 1; row <= 10; ++row) host.put({'A', row}, Text(u"메모 ") + numberText(row));
    for (const SheetHeading& h : listHeadings) host.put({h.column, 11}, h.text);
    const LayoutDetection d = detectLayout(host);
    EXPECT_FALSE(d.layout);
    EXPECT_EQ(d.headingRow, 1);
    EXPECT_EQ(d.laterHeadingRow, 11);

    const LayoutDetection given = detectLayout(host, std::nullopt, {}, 11);
    ASSERT_TRUE(given.layout) << given.problem;
    // With the row given there is nothing left to advise, and 0 stands for no such row.
    EXPECT_EQ(given.laterHeadingRow, 0);
}

// This block names an address and a postcode and has an address under it, so it qualifies as a
// heading row. Only the comparison with the list's own headings rules it out.
const auto senderHeadings = headingRow({u"보내는 사람", u"주소", u"우편번호", u"전화"});
const auto sender =
    headingRow({u"(주)메일로라", u"서울 중구 세종대로 110", u"100-744", u"02-123-4567"});
const auto secondRecipient = headingRow({u"2", u"김철수", u"", u"부산 중구 중앙동", u"2층"});

// Of the rows that name an address and another role, the heading row is the one naming the most
// roles with addresses under it, then the one with the most of them, then the first: a sender's
// block above the list is not it, headings repeated further down are not either, and a heading
// row with nothing under it still is one.
TEST(LayoutDetection, TakesTheRowNamingTheMostRolesWithAddressesUnderIt) {
    struct Case {
        const char* name;
        std::vector<std::vector<SheetHeading>> rows;
        int headingRow;
    };
    // Names just two roles, so the sender's block and the list tie on roles. One address follows
    // the heading in row 1 and two follow the one in row 4, and row 4 wins.
    const auto pair = headingRow({u"", u"주소", u"우편번호"});
    const auto pairSender = headingRow({u"", u"서울 중구 세종대로 110", u"100-744"});
    const auto pairRecipient = headingRow({u"", u"부산 중구 중앙동", u""});
    // In headingsRepeatedBelow, rows 1 and 3 name the same roles and have one address each under
    // them, so the first of them is taken.
    const Case cases[] = {
        {"senderBlockAbove",
         {senderHeadings, sender, {}, listHeadings, firstRecipient, secondRecipient},
         4},
        {"senderBlockNamingAsManyRoles",
         {pair, pairSender, {}, pair, pairRecipient, pairRecipient},
         4},
        {"headingsRepeatedBelow", {listHeadings, firstRecipient, listHeadings, secondRecipient}, 1},
        {"nothingUnderTheHeadings", {headingRow({u"제목"}), listHeadings}, 2},
        {"marksOnTheHeadingsBelowATitle",
         {headingRow({u"2026 발송 명단"}),
          headingRow({u"번호", u"* 성명", u"우편번호(필수)", u"* 주소", u"상세주소"}),
          firstRecipient},
         2},
    };
    for (const Case& c : cases) {
        MemoryHost host;
        host.openWorkbook("list.xlsx");
        host.bindWorksheet(u"원본");
        // sheetOfRows takes an initializer_list and cannot be given this vector, so the sheet is
        // filled here. Entry i goes to row i + 1, and an empty entry leaves its row blank.
        for (size_t i = 0; i < c.rows.size(); ++i)
            for (const SheetHeading& h : c.rows[i])
                host.put({h.column, static_cast<int>(i) + 1}, h.text);
        const LayoutDetection d = detectLayout(host);
        ASSERT_TRUE(d.layout) << c.name << ": " << d.problem;
        EXPECT_EQ(d.layout->headingRow, c.headingRow) << c.name;
    }
}

// Headings written decomposed read as the same words, and are shown composed.
TEST(LayoutDetection, ReadsDecomposedHeadingsAsTheirSyllables) {
    MemoryHost host =
        sheetOfRows({headingRow({u"\u1109\u1165\u11BC\u1106\u1167\u11BC",
                                 u"\u110B\u116E\u1111\u1167\u11AB\u1107\u1165\u11AB\u1112\u1169",
                                 u"\u110C\u116E\u1109\u1169"}),
                     firstRecipient});
    const LayoutDetection d = detectLayout(host);
    ASSERT_TRUE(d.layout) << d.problem;
    EXPECT_EQ(d.layout->postcode, 'B');
    EXPECT_EQ(d.layout->address, 'C');
    // The expected line is in composed syllables, so it is not enough that the roles were
    // recognised: the text shown must be composed too.
    EXPECT_EQ(headingsLine(d), "headings in row 1: A 성명, B 우편번호, C 주소");
}

// A hidden sheet, 원본 among them, is read only when it is named.
TEST(LayoutDetection, AHiddenSheetIsReadOnlyWhenNamed) {
    // All three sheets have the same headings, so only hiding can bring the choice to the last
    // one: 원본 would be preferred for its name and 요약 comes before 목록.
    Workbook w({{u"원본", registered}, {u"요약", registered}, {u"목록", registered}});
    w.host.hide(u"원본");
    w.host.hide(u"요약");
    const LayoutDetection d = detectLayout(w.host);
    ASSERT_TRUE(d.layout) << d.problem;
    EXPECT_EQ(d.layout->sheet, u"목록");
    // Shows that the visible sheet was also bound, by writing first and binding it by name
    // afterwards.
    w.host.put({'F', 2}, u"bound");
    w.host.bindWorksheet(u"목록");
    EXPECT_EQ(w.host.cell({'F', 2}).value, u"bound");

    const LayoutDetection named = detectLayout(w.host, Text(u"원본"));
    ASSERT_TRUE(named.layout) << named.problem;
    EXPECT_EQ(named.layout->sheet, u"원본");

    // Now no visible sheet is left. The hidden ones are not used as a last resort, and the problem
    // text has to mention that they are hidden.
    w.host.hide(u"목록");
    const LayoutDetection none = detectLayout(w.host);
    EXPECT_FALSE(none.layout);
    EXPECT_NE(none.problem.find("hidden"), std::string::npos) << none.problem;
}

}  // namespace
}  // namespace mailora::testing
