// The run on a list in its own layout: the registered-mail upload's columns, no status column.
// Every cell the run touches is the template run's cell moved to the list's column.

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "base/encoding.h"
#include "batch/layoutDetection.h"
#include "tests/batch/runFixture.h"

namespace mailora::testing {
namespace {

// One row of the shared test data. It is written with the template's columns in one run and the
// list's columns in the other, so both searches see the same addresses at the same row numbers.
struct ListRow {
    const char16_t* postcode;
    const char16_t* address;
    const char16_t* detail;
    const char16_t* answer;  // the service's answer for a road or lot row, "N" when null
};

const ListRow listRows[] = {
    {u"", u"서울 중구 회현1가", u"", nullptr},             // local
    {u"", u"서울 강남 역삼1동", u"", nullptr},             // second parse
    {u"", u"부산 없는구 없는동", u"", nullptr},            // not found
    {u"", u"경기 광주군 오포읍 신현리", u"", nullptr},     // renamed
    {u"", u"서울 강동구 성내1동 111-3", u"", u"134-883"},  // lot, answered
    {u"", u"서울 강동구 성내1동 112-3", u"", nullptr},     // lot, second pass
    {u"", u"서울 없는구 없는로 5", u"", nullptr},          // road, not resolved
    {u"", u"서울 중구", u"회현1가", nullptr},              // detail joins
    {u"110-030", u"서울 종로구 청운동", u"", nullptr},     // postcode: skipped
    {u"", u"", u"상세주소만", nullptr},                    // no address
    {u"", u"서울 서대문우체국 사서함", u"", nullptr},      // box
};

// Template columns and where the registered-mail list keeps them.
const std::map<char, char> templateToList{{'A', 'E'}, {'C', 'F'}, {'D', 'G'},
                                          {'E', 'H'}, {'F', 'L'}, {'G', 'K'}};

// The calls that touch a cell, with the template's columns moved to the list's.
std::vector<std::string> cellCalls(const std::vector<std::string>& journal,
                                   const std::map<char, char>* moved) {
    // Group 2 is the column letter and group 3 the row, which may be empty because columnEnd names
    // a column alone. Entries of other kinds fail the full match and are dropped.
    static const std::regex call(
        "^(value|setValue|clearContents|select|colorIndex|setColorIndex|columnEnd) "
        "([A-Z])(\\d*)(.*)$");
    std::vector<std::string> out;
    for (const std::string& entry : journal) {
        std::smatch m;
        if (!std::regex_match(entry, m, call)) continue;
        char column = m[2].str()[0];
        // For example "setValue C6 134-883" becomes "setValue F6 134-883". A call on a column the
        // map lacks, such as B, makes at() throw, so the test fails rather than passing over it.
        if (moved) column = moved->at(column);
        out.push_back(m[1].str() + " " + column + m[3].str() + m[4].str());
    }
    return out;
}

// One complete run with its own host, service and prompter, so a template run and a list run in
// the same test can't affect each other. The constructor fills the sheet and detects its layout;
// run() then searches it, and runJournal() gives the calls made since run() began.
struct ListRun {
    ListRun(bool registeredLayout, const Text& account) {
        host.sheetsOnOpen = {u"등기"};
        host.openWorkbook("list.xls");
        host.bindWorksheet(u"등기");
        const char16_t* templateHeadings[] = {u"성명",     u"직함", u"우편번호", u"주소",
                                              u"상세주소", u"메모", u"상태"};
        const char16_t* listHeadings[] = {u"수수료",   u"환부",     u"규격",     u"중량",
                                          u"수취인",   u"우편번호", u"기본주소", u"상세주소",
                                          u"문서번호", u"문서제목"};
        if (registeredLayout)
            for (char c = 'A'; c <= 'J'; ++c) host.put({c, 1}, listHeadings[c - 'A']);
        else
            for (char c = 'A'; c <= 'G'; ++c) host.put({c, 1}, templateHeadings[c - 'A']);
        // Detection needs the headings above to be in place. The ten list headings fill A to J and
        // none is a status, so the status column is added at K, the next one.
        const LayoutDetection d = detectLayout(host);
        // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
        // can't be used in a constructor. If detection fails, the layout keeps its defaults.
        EXPECT_TRUE(d.layout) << d.problem;
        if (d.layout) layout = *d.layout;
        layout.sheet = u"등기";

        const auto at = [&](char templateColumn) {
            return registeredLayout ? templateToList.at(templateColumn) : templateColumn;
        };
        // Data starts below the heading, so the eleven entries of listRows land in rows 2 to 12;
        // the fifth, the answered lot, is row 6.
        int r = 2;
        for (const ListRow& row : listRows) {
            host.put({at('A'), r}, u"홍길동");
            host.put({at('C'), r}, row.postcode);
            host.put({at('D'), r}, row.address);
            host.put({at('E'), r}, row.detail);
            if (registeredLayout) {
                // These columns have no counterpart in the template. Their values let the test see
                // that the run leaves such cells alone.
                host.put({'A', r}, u"2,500");
                host.put({'I', r}, u"A-" + utf8ToUtf16(std::to_string(r)));
                host.put({'J', r}, u"안내문");
            }
            // Answers are keyed by sheet row. A null one is left out of the table, and the service
            // then replies "N" for that row.
            if (row.answer) service.answers[r] = row.answer;
            ++r;
        }
        request.accountId = account;
        // This equals one of the two account ids the suite is instantiated with, so the test runs
        // both with an account that matches it and with one that doesn't.
        request.diagnosticId = u"diag";
    }

    RunResult run() {
        // Filling the sheet and detecting the layout come before this point in the journal, and
        // they differ between the two layouts. Only calls from here on are compared.
        journalStart = host.journal().size();
        return runOnList(host, layout, service, prompter, request);
    }

    std::vector<std::string> runJournal() const {
        return {host.journal().begin() + static_cast<long>(journalStart), host.journal().end()};
    }

    MemoryHost host;
    RowAnswerService service;
    RecordingPrompter prompter;
    RunRequest request;
    SheetLayout layout;
    size_t journalStart = 0;
};

class ListLayoutRun : public ::testing::TestWithParam<const char16_t*> {};

// Runs the same rows in both layouts and checks the counts, the number of service requests, the
// ordered cell calls and the final cells against each other. The template run is the reference,
// with its columns translated.
TEST_P(ListLayoutRun, TouchesTheTemplatesCellsInTheListsColumns) {
    ListRun templateRun(false, GetParam());
    ListRun listRun(true, GetParam());
    EXPECT_EQ(templateRun.layout, SheetLayout{.sheet = u"등기"});
    EXPECT_EQ(layoutText(listRun.layout),
              "sheet \"등기\": name=E title=- postcode=F address=G detail=H memo=- status=K "
              "(added)");

    const RunResult expected = templateRun.run();
    const RunResult result = listRun.run();
    EXPECT_EQ(result.summary.searchedCount, expected.summary.searchedCount);
    EXPECT_EQ(result.summary.foundCount, expected.summary.foundCount);
    EXPECT_EQ(result.secondPass, expected.secondPass);
    EXPECT_EQ(listRun.service.asked().size(), templateRun.service.asked().size());

    // The heading of the added status column is written once the end row is known, before any
    // row; apart from it the calls are the template run's.
    std::vector<std::string> calls = cellCalls(listRun.runJournal(), nullptr);
    // Fatal, since the next lines index the first two calls and erase one.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "columnEnd G");
    EXPECT_EQ(calls[1], "setValue K1 상태");
    // Only the heading write goes. The columnEnd call stays and is compared with the template's
    // "columnEnd D" moved to G.
    calls.erase(calls.begin() + 1);
    EXPECT_EQ(calls, cellCalls(templateRun.runJournal(), &templateToList));

    // And the sheet as the user sees it afterwards.
    for (int r = 2; r <= 12; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        // The list has no memo column, so F is paired with L, to the right of the added status
        // column.
        for (const auto& [from, to] : templateToList) {
            const auto t = templateRun.host.cell({from, r});
            const auto l = listRun.host.cell({to, r});
            EXPECT_EQ(utf16ToUtf8(l.value), utf16ToUtf8(t.value)) << from << " → " << to;
            EXPECT_EQ(l.colorIndex, t.colorIndex) << from << " → " << to;
        }
        EXPECT_EQ(utf16ToUtf8(listRun.host.cell({'A', r}).value), "2,500");
        EXPECT_EQ(utf16ToUtf8(listRun.host.cell({'J', r}).value), "안내문");
    }
    // Fixed values, because comparing the runs with each other would still pass if both went wrong
    // in the same way. Row 4 is the address not found, with colour and status 6; row 5 is the
    // renamed one, whose status is the new name; row 10 keeps the postcode it came with.
    EXPECT_EQ(utf16ToUtf8(listRun.host.cell({'F', 6}).value), "134-883");
    EXPECT_EQ(listRun.host.cell({'G', 4}).colorIndex, 6);
    EXPECT_EQ(utf16ToUtf8(listRun.host.cell({'K', 4}).value), "6");
    EXPECT_EQ(utf16ToUtf8(listRun.host.cell({'K', 5}).value), "광주시");
    EXPECT_EQ(listRun.host.cell({'G', 8}).colorIndex, 6);
    EXPECT_EQ(utf16ToUtf8(listRun.host.cell({'F', 10}).value), "110-030");
}

INSTANTIATE_TEST_SUITE_P(Accounts, ListLayoutRun, ::testing::Values(u"demo", u"diag"),
                         [](const auto& info) {
                             // The view compares the characters; comparing the raw pointers would
                             // depend on where the literals are stored.
                             return std::string(info.param == std::u16string_view(u"diag")
                                                    ? "diagnosticAccount"
                                                    : "plainAccount");
                         });

TEST(ListLayoutRun, AListThatHasItsStatusColumnGetsNoHeading) {
    ListRun run(true, u"demo");
    run.host.put({'K', 1}, u"Status");
    // The constructor detected the layout before K1 had a heading, so detection is repeated. It
    // now finds the status column at K instead of adding one, and the run writes its marks there
    // while the heading keeps its text.
    const LayoutDetection d = detectLayout(run.host);
    ASSERT_TRUE(d.layout) << d.problem;
    run.layout = *d.layout;
    EXPECT_FALSE(run.layout.statusAdded);
    run.run();
    EXPECT_EQ(utf16ToUtf8(run.host.cell({'K', 1}).value), "Status");
    EXPECT_EQ(utf16ToUtf8(run.host.cell({'K', 4}).value), "6");
}

}  // namespace
}  // namespace mailora::testing
