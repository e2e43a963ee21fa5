// An upload form kept as it came: headings with the required marks are told, the run writes
// postcodes only and every row's status and note go to the sheet 검색결과.

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "batch/layoutDetection.h"
#include "batch/searchResultSheet.h"
#include "tests/batch/rowAnswerService.h"
#include "tests/batch/runFixture.h"

namespace mailora::testing {
namespace {

struct FormRow {
    const char16_t* name;
    const char16_t* postcode;
    const char16_t* address;
    const char16_t* answer;  // the service's answer for a road or lot row, "N" when null
};

const FormRow formRows[] = {
    {u"김민준", u"", u"서울 중구 회현1가", nullptr},             // 2 local
    {u"이서연", u"", u"경기 광주군 오포읍 신현리", nullptr},     // 3 renamed
    {u"박지훈", u"", u"부산 없는구 없는동", nullptr},            // 4 not found
    {u"최수아", u"", u"서울 없는구 없는로 5", nullptr},          // 5 road, not resolved
    {u"정예준", u"", u"인천광역시 미추홀구 주안동", nullptr},    // 6 today's name
    {u"강하은", u"110-030", u"서울 종로구 청운동", nullptr},     // 7 postcode: skipped
    {u"윤도윤", u"", u"서울 강동구 성내1동 111-3", u"134-883"},  // 8 lot, answered
};

struct Form {
    explicit Form(bool marked) {
        host.sheetsOnOpen = {u"업로드"};
        host.openWorkbook("form.xls");
        host.bindWorksheet(u"업로드");
        const char16_t* headings[] = {u"* 수취인", u"* 우편번호", u"* 주소", u"상세주소",
                                      u"전화번호"};
        const char16_t* plain[] = {u"수취인", u"우편번호", u"주소", u"상세주소", u"전화번호"};
        for (char c = 'A'; c <= 'E'; ++c) host.put({c, 1}, (marked ? headings : plain)[c - 'A']);
        int r = 2;
        for (const FormRow& row : formRows) {
            host.put({'A', r}, row.name);
            host.put({'B', r}, row.postcode);
            host.put({'C', r}, row.address);
            host.put({'E', r}, u"010-0000-0000");
            if (row.answer) service.answers[r] = row.answer;
            ++r;
        }
        const LayoutDetection d = detectLayout(host);
        EXPECT_TRUE(d.layout) << d.problem;
        if (d.layout) layout = *d.layout;
    }

    RunResult run(SearchMode mode = SearchMode::missingPostcodes) {
        RunRequest request;
        request.searchMode = mode;
        return runOnList(host, layout, service, prompter, request);
    }

    // The results sheet's line of a list row, as "행|이름|주소|상태|비고".
    std::string resultLine(int line) {
        host.bindWorksheet(searchResultSheetName);
        std::string out;
        for (char c = 'A'; c <= 'E'; ++c) {
            if (c != 'A') out.append("|");
            out.append(utf16ToUtf8(host.cell({c, line}).value));
        }
        host.bindWorksheet(layout.sheet);
        return out;
    }

    MemoryHost host;
    RowAnswerService service;
    RecordingPrompter prompter;
    SheetLayout layout;
};

TEST(KeptForm, RequiredMarksOnTheHeadingsTellAnUploadForm) {
    EXPECT_TRUE(Form(true).layout.uploadForm);
    EXPECT_FALSE(Form(false).layout.uploadForm);
    // A mark on another heading than the address or postcode tells nothing.
    MemoryHost host;
    host.openWorkbook("list.xlsx");
    host.bindWorksheet(u"원본");
    const char16_t* headings[] = {u"수취인*", u"우편번호", u"주소"};
    for (char c = 'A'; c <= 'C'; ++c) host.put({c, 1}, headings[c - 'A']);
    const LayoutDetection d = detectLayout(host);
    ASSERT_TRUE(d.layout) << d.problem;
    EXPECT_FALSE(d.layout->uploadForm);
    EXPECT_EQ(d.layout->name, 'A');
}

TEST(KeptForm, WritesPostcodesOnlyAndTheResultsOnASheetOfTheirOwn) {
    Form f(true);
    f.layout.formKept = true;
    const RunResult result = f.run();
    ASSERT_EQ(result.end, RunResult::End::completed);

    // The form: postcodes, and nothing else written; no status heading, no fills, no notes.
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'B', 2}).value), "100-051");
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'B', 3}).value), "464-925");
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'B', 8}).value), "134-883");
    EXPECT_EQ(f.host.cell({'F', 1}).value, u"");
    for (int r = 1; r <= 8; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(f.host.cell({'C', r}).colorIndex, 256);
        EXPECT_EQ(f.host.cell({'C', r}).comment, u"");
        EXPECT_EQ(f.host.cell({'F', r}).value, u"");
        EXPECT_EQ(f.host.cell({'G', r}).value, u"");
    }
    const std::vector<Text> sheets{u"업로드", u"검색결과"};
    EXPECT_EQ(f.host.worksheetNames(), sheets);

    EXPECT_EQ(f.resultLine(1), "행|이름|주소|상태|비고");
    EXPECT_EQ(f.resultLine(2), "2|김민준|서울 중구 회현1가||");
    EXPECT_EQ(f.resultLine(3), "3|이서연|경기 광주군 오포읍 신현리|광주시|");
    EXPECT_EQ(f.resultLine(4), "4|박지훈|부산 없는구 없는동|6|");
    EXPECT_EQ(f.resultLine(5), "5|최수아|서울 없는구 없는로 5|6|");
    EXPECT_EQ(f.resultLine(6),
              "6|정예준|인천광역시 미추홀구 주안동||2015년 우편번호부에는 남구로 올라 있습니다");
    EXPECT_EQ(f.resultLine(7), "7|강하은|서울 종로구 청운동||");
    EXPECT_EQ(f.resultLine(8), "8|윤도윤|서울 강동구 성내1동 111-3||");
    EXPECT_EQ(f.resultLine(9), "||||");
}

// A rerun replaces the results sheet: the rows it takes up get their new lines, the others keep
// theirs.
TEST(KeptForm, ARerunReplacesTheResultsAndKeepsTheLinesOfRowsItLeaves) {
    Form f(true);
    f.layout.formKept = true;
    f.run();
    f.host.put({'C', 4}, u"서울 중구 회현1가");
    f.run();
    EXPECT_EQ(f.resultLine(3), "3|이서연|경기 광주군 오포읍 신현리|광주시|");
    EXPECT_EQ(f.resultLine(4), "4|박지훈|서울 중구 회현1가||");
    EXPECT_EQ(f.resultLine(5), "5|최수아|서울 없는구 없는로 5|6|");
    const std::vector<Text> sheets{u"업로드", u"검색결과"};
    EXPECT_EQ(f.host.worksheetNames(), sheets);
}

// Chosen colours: the form is marked as any list, with a status column and no results sheet.
TEST(KeptForm, AFormMarkedAsAnyListGetsItsColoursAndStatusColumn) {
    Form f(true);
    f.run();
    EXPECT_EQ(f.host.cell({'F', 1}).value, u"상태");
    EXPECT_EQ(f.host.cell({'C', 4}).colorIndex, 6);
    EXPECT_EQ(f.host.cell({'F', 5}).value, u"6");
    EXPECT_EQ(f.host.cell({'C', 6}).comment, u"2015년 우편번호부에는 남구로 올라 있습니다");
    EXPECT_NE(f.host.cell({'C', 6}).colorIndex, 8);
    const std::vector<Text> sheets{u"업로드"};
    EXPECT_EQ(f.host.worksheetNames(), sheets);
}

}  // namespace
}  // namespace mailora::testing
