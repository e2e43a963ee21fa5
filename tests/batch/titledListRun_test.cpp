// The run on lists as people keep them: a title and a date above decorated headings, and a list
// with both a road-name and a lot-number address column.

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "batch/layoutDetection.h"
#include "tests/batch/runFixture.h"

namespace mailora::testing {
namespace {

struct Row {
    const char16_t* postcode;
    const char16_t* address;
    const char16_t* answer;  // the service's answer for a road or lot row, "N" when null
};

const Row rows[] = {
    {u"", u"서울 중구 회현1가", nullptr},             // local
    {u"", u"서울 강남 역삼1동", nullptr},             // second parse
    {u"", u"부산 없는구 없는동", nullptr},            // not found
    {u"", u"서울 강동구 성내1동 111-3", u"134-883"},  // lot, answered
    {u"", u"서울 없는구 없는로 5", nullptr},          // road, not resolved
    {u"110-030", u"서울 종로구 청운동", nullptr},     // postcode: skipped
};
constexpr int rowCount = static_cast<int>(std::size(rows));

struct Sheet {
    // The template's headings in row headingRow (decorated as an office form marks them), the
    // rows below it; a title and a date above.
    explicit Sheet(int headingRow, bool decorated) : headingRow(headingRow) {
        host.openWorkbook("list.xlsx");
        host.bindWorksheet(u"원본");
        if (headingRow > 1) host.put({'A', 1}, u"2026년 연말 발송 명단");
        if (headingRow > 2) host.put({'A', 2}, u"작성일: 2026-12-01   주소 확인 요망");
        const char16_t* plain[] = {u"성명", u"직함", u"우편번호", u"주소", u"상세주소", u"메모"};
        const char16_t* marked[] = {u"수취인*",    u"직책",       u"우편번호(6자리)",
                                    u"(필수)주소", u"상세주소 :", u"비고"};
        for (char c = 'A'; c <= 'F'; ++c)
            host.put({c, headingRow}, (decorated ? marked : plain)[c - 'A']);
        int r = headingRow + 1;
        for (const Row& row : rows) {
            host.put({'A', r}, u"홍길동");
            host.put({'C', r}, row.postcode);
            host.put({'D', r}, row.address);
            if (row.answer) service.answers[r] = row.answer;
            ++r;
        }
        const LayoutDetection d = detectLayout(host);
        EXPECT_TRUE(d.layout) << d.problem;
        if (d.layout) layout = *d.layout;
    }

    RunResult run() { return runOnList(host, layout, service, prompter, request); }

    int headingRow;
    MemoryHost host;
    RowAnswerService service;
    RecordingPrompter prompter;
    RunRequest request;
    SheetLayout layout;
};

// A titled list is the template moved down: its headings and the rows above them are never
// written, every data row ends as the template's row does.
TEST(TitledListRun, RunsTheRowsBelowTheHeadingsAsTheTemplatesRows) {
    Sheet templateSheet(1, false);
    Sheet titled(3, true);
    EXPECT_EQ(templateSheet.layout.headingRow, 1);
    EXPECT_EQ(titled.layout.headingRow, 3);
    EXPECT_EQ(titled.layout.status, 'G');
    EXPECT_TRUE(titled.layout.statusAdded);

    const RunResult expected = templateSheet.run();
    const RunResult result = titled.run();
    EXPECT_EQ(result.summary.searchedCount, expected.summary.searchedCount);
    EXPECT_EQ(result.summary.foundCount, expected.summary.foundCount);
    EXPECT_EQ(result.summary.searchedCount, rowCount - 1);
    EXPECT_EQ(result.lastEndRow, 3 + rowCount);

    for (int r = 1; r <= 2; ++r)
        for (char c = 'A'; c <= 'H'; ++c) {
            const auto cell = titled.host.cell({c, r});
            EXPECT_EQ(cell.colorIndex, 256) << c << r;
            if (c > 'A') {
                EXPECT_EQ(cell.value, Text()) << c << r;
            }
        }
    EXPECT_EQ(utf16ToUtf8(titled.host.cell({'A', 1}).value), "2026년 연말 발송 명단");
    EXPECT_EQ(utf16ToUtf8(titled.host.cell({'C', 3}).value), "우편번호(6자리)");
    EXPECT_EQ(utf16ToUtf8(titled.host.cell({'D', 3}).value), "(필수)주소");
    EXPECT_EQ(titled.host.cell({'D', 3}).colorIndex, 256);
    EXPECT_EQ(utf16ToUtf8(titled.host.cell({'G', 3}).value), "상태");
    for (int i = 0; i < rowCount; ++i) {
        SCOPED_TRACE("data row " + std::to_string(i + 1));
        for (char c = 'A'; c <= 'G'; ++c) {
            const auto t = templateSheet.host.cell({c, 2 + i});
            const auto l = titled.host.cell({c, 4 + i});
            EXPECT_EQ(utf16ToUtf8(l.value), utf16ToUtf8(t.value)) << c;
            EXPECT_EQ(l.colorIndex, t.colorIndex) << c;
        }
    }
    EXPECT_EQ(utf16ToUtf8(titled.host.cell({'C', 7}).value), "134-883");
}

// Road-name C and lot-number D: the lot-number address is searched, the road-name one where the
// lot-number cell is empty; the marks go on the lot-number cell, the searched column.
TEST(TitledListRun, ARoadNameAddressStandsInForAnEmptyLotNumberOne) {
    MemoryHost host;
    host.openWorkbook("list.xlsx");
    host.bindWorksheet(u"원본");
    const char16_t* headings[] = {u"성명", u"우편번호", u"도로명주소", u"지번주소"};
    for (char c = 'A'; c <= 'D'; ++c) host.put({c, 1}, headings[c - 'A']);
    host.put({'C', 2}, u"서울 없는구 없는로 5");
    host.put({'D', 2}, u"서울 중구 회현1가");
    host.put({'C', 3}, u"서울 중구 회현1가");
    host.put({'C', 4}, u"서울 없는구 없는로 7");
    const LayoutDetection d = detectLayout(host);
    ASSERT_TRUE(d.layout) << d.problem;
    EXPECT_EQ(layoutText(*d.layout),
              "sheet \"원본\": name=A title=- postcode=B address=D (지번주소), fallback C "
              "(도로명주소) detail=- memo=- status=E (added)");

    const RunResult result = runOnList(host, *d.layout);
    // The last row has only its road-name address: the end row reaches it.
    EXPECT_EQ(result.lastEndRow, 4);
    EXPECT_EQ(result.summary.searchedCount, 3);
    const Text found = host.cell({'B', 2}).value;
    EXPECT_FALSE(found.empty());
    EXPECT_EQ(host.cell({'B', 3}).value, found);
    EXPECT_EQ(host.cell({'B', 4}).value, Text());
    EXPECT_EQ(host.cell({'D', 4}).colorIndex, 6);
    EXPECT_EQ(host.cell({'C', 4}).colorIndex, 256);
    EXPECT_EQ(utf16ToUtf8(host.cell({'C', 2}).value), "서울 없는구 없는로 5");
    EXPECT_EQ(host.cell({'D', 3}).value, Text());
}

// A sender's block above the list: its headings name an address and a postcode too, but the
// list's own headings, below, are the heading row. Whatever row the layout names, no row above
// the data and no row of headings among it is written.
TEST(TitledListRun, ASendersBlockAboveTheListIsNeitherItsHeadingsNorItsData) {
    const char16_t* sheet[][4] = {
        {u"보내는 사람", u"주소", u"우편번호", u"전화"},
        {u"(주)메일로라", u"서울 중구 세종대로 110", u"100-744", u"02-123-4567"},
        {u"", u"", u"", u""},
        {u"성명", u"주소", u"상세주소", u"우편번호"},
        {u"홍길동", u"서울 중구 회현1가", u"", u""},
        {u"김철수", u"부산 없는구 없는동", u"", u""},
    };
    const auto fill = [&](MemoryHost& host) {
        host.openWorkbook("list.xlsx");
        host.bindWorksheet(u"원본");
        for (int r = 0; r < 6; ++r)
            for (char c = 'A'; c <= 'D'; ++c)
                if (*sheet[r][c - 'A']) host.put({c, r + 1}, sheet[r][c - 'A']);
    };
    struct Case {
        const char* name;
        std::optional<int> headingRow;  // as --heading-row gives it
        int firstWritten;               // the first row the run may write
    };
    for (const Case& c : {Case{"found", std::nullopt, 5}, Case{"givenAsRowOne", 1, 5}}) {
        SCOPED_TRACE(c.name);
        MemoryHost host;
        fill(host);
        const LayoutDetection d = detectLayout(host, std::nullopt, {}, c.headingRow);
        ASSERT_TRUE(d.layout) << d.problem;
        runOnList(host, *d.layout);
        for (int r = 1; r < c.firstWritten; ++r)
            for (char col = 'A'; col <= 'D'; ++col) {
                const auto cell = host.cell({col, r});
                EXPECT_EQ(utf16ToUtf8(cell.value), utf16ToUtf8(sheet[r - 1][col - 'A']))
                    << col << r;
                EXPECT_EQ(cell.colorIndex, 256) << col << r;
            }
        if (!c.headingRow) {
            EXPECT_EQ(d.layout->headingRow, 4);
            EXPECT_FALSE(host.cell({'D', 5}).value.empty());
            EXPECT_EQ(host.cell({'B', 6}).colorIndex, 6);
            EXPECT_EQ(utf16ToUtf8(host.cell({'E', 4}).value), "상태");
        }
    }
}

}  // namespace
}  // namespace mailora::testing
