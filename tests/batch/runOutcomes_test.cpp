// What a run tells the user beyond the postcodes: a full re-search that keeps what the user typed
// and notes what it changed, a cancel with the rows it did not reach, rows the service never
// answered, and the meaning of the status marks.

#include <gtest/gtest.h>

#include "base/encoding.h"
#include "batch/rowMarks.h"
#include "batch/runSearch.h"
#include "tests/batch/runFixture.h"

namespace mailora::testing {
namespace {

std::string text(const Text& t) {
    return utf16ToUtf8(t);
}

bool contains(const Text& haystack, const char* needle) {
    return text(haystack).find(needle) != std::string::npos;
}

// One row (row 2) through a full re-search. The row starts with fill 3 and the status "old".
struct ReSearchCase {
    const char* name;
    const char16_t* postcode;  // what the user typed
    const char16_t* address;
    const char16_t* serviceAnswer;  // for a road or lot row; "N" when null
    // After the run:
    const char16_t* postcodeAfter;
    const char16_t* comment;  // on the postcode cell
    int colour;
    int changed, confirmed, unprocessed;
};

const ReSearchCase reSearchCases[] = {
    {"local: another postcode replaces the typed one, noted", u"100-011", u"서울 중구 회현1가",
     nullptr, u"100-051", u"이전 우편번호: 100-011", 256, 1, 0, 0},
    {"local: the typed postcode found again is confirmed, untouched", u"100-051",
     u"서울 중구 회현1가", nullptr, u"100-051", u"", 256, 0, 1, 0},
    {"local: not found keeps the typed postcode, yellow", u"612-000", u"부산 없는구 없는동",
     nullptr, u"612-000", u"", 6, 0, 0, 1},
    {"local: an empty postcode found is neither changed nor confirmed", u"", u"서울 중구 회현1가",
     nullptr, u"100-051", u"", 256, 0, 0, 0},
    {"lot: the service's other postcode, noted", u"134-999", u"서울 강동구 성내1동 111-3",
     u"134-883", u"134-883", u"이전 우편번호: 134-999", 256, 1, 0, 0},
    {"lot: the service confirms", u"134-883", u"서울 강동구 성내1동 111-3", u"134-883", u"134-883",
     u"", 256, 0, 1, 0},
    {"lot unresolved: the second pass takes it up though its postcode is kept", u"134-999",
     u"서울 강동구 성내1동 111-3", nullptr, u"134-883", u"이전 우편번호: 134-999", 256, 1, 0, 0},
    {"road unresolved keeps the typed postcode, yellow", u"03100", u"서울 없는구 없는로 5", nullptr,
     u"03100", u"", 6, 0, 0, 1},
};

class ReSearchTest : public ::testing::TestWithParam<ReSearchCase> {};

TEST_P(ReSearchTest, KeepsWhatTheUserTypedAndNotesWhatChanged) {
    const ReSearchCase& c = GetParam();
    RunFixture f;
    f.row(2, c.postcode, c.address);
    f.host.setColorIndex({'D', 2}, 3);
    f.host.put({'G', 2}, u"old");
    if (c.serviceAnswer) f.service.answers[2] = c.serviceAnswer;

    const RunResult result = f.run(SearchMode::everyRow);

    EXPECT_EQ(text(f.host.cell({'C', 2}).value), text(c.postcodeAfter));
    EXPECT_EQ(text(f.host.comment({'C', 2})), text(c.comment));
    EXPECT_EQ(f.host.cell({'D', 2}).colorIndex, c.colour);
    const RunSummary& s = result.summary;
    EXPECT_EQ(s.searchedCount, 1);
    EXPECT_EQ(s.changedCount, c.changed);
    EXPECT_EQ(s.confirmedCount, c.confirmed);
    EXPECT_EQ(s.unprocessedCount, c.unprocessed);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReSearchTest, ::testing::ValuesIn(reSearchCases),
                         [](const auto& info) {
                             std::string name;
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// A CSV list keeps no notes: its status column tells the former postcode of a changed row.
TEST(RunOutcomes, AColourlessListTellsTheFormerPostcodeInTheStatusColumn) {
    struct Case {
        const char* name;
        const char16_t* postcode;
        const char16_t* address;
        const char16_t* serviceAnswer;
        const char* status;  // a part of the status after the run; nullptr: no former postcode
    };
    const Case cases[] = {
        {"local change", u"100-011", u"서울 중구 회현1가", nullptr, "이전 100-011"},
        {"service change", u"134-999", u"서울 강동구 성내1동 111-3", u"134-883", "이전 134-999"},
        {"confirmed", u"100-051", u"서울 중구 회현1가", nullptr, nullptr},
        {"new postcode", u"", u"서울 중구 회현1가", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture f;
        f.layout.colourless = true;
        f.row(2, c.postcode, c.address);
        if (c.serviceAnswer) f.service.answers[2] = c.serviceAnswer;
        f.run(SearchMode::everyRow);
        const std::string status = text(f.host.cell({'G', 2}).value);
        if (c.status)
            EXPECT_NE(status.find(c.status), std::string::npos) << status;
        else
            EXPECT_EQ(status.find("이전"), std::string::npos) << status;
    }
}

TEST(RunOutcomes, TheFormerPostcodeHeadsTheNoteAndTheUsersOwnNoteStays) {
    RunFixture f;
    f.row(2, u"100-011", u"서울 중구 회현1가");
    f.host.setComment({'C', 2}, u"고객 요청");
    f.row(3, u"100-011", u"서울 중구 회현1가");
    f.host.setComment({'C', 3}, u"이전 우편번호: 100-999\n고객 요청");  // an earlier run's
    f.row(4, u"100-011", u"서울 중구 회현1가");
    f.host.setComment({'C', 4}, u"직접 선택");
    f.run(SearchMode::everyRow);
    EXPECT_EQ(text(f.host.comment({'C', 2})), "이전 우편번호: 100-011\n고객 요청");
    EXPECT_EQ(text(f.host.comment({'C', 3})), "이전 우편번호: 100-011\n고객 요청");
    EXPECT_EQ(text(f.host.comment({'C', 4})), "이전 우편번호: 100-011");
}

TEST(RunOutcomes, AFullReSearchSummaryCountsChangedConfirmedAndUnprocessed) {
    RunFixture f;
    f.row(2, u"100-011", u"서울 중구 회현1가");   // changed
    f.row(3, u"100-051", u"서울 중구 회현1가");   // confirmed
    f.row(4, u"612-000", u"부산 없는구 없는동");  // undecided
    const RunResult result = f.run(SearchMode::everyRow);
    ASSERT_EQ(f.prompter.shown().size(), 1u);
    const Message& m = f.prompter.shown()[0];
    EXPECT_TRUE(contains(m.text, " 바뀐 우편번호 :  1  (이전 우편번호는 우편번호 셀의 메모에)"))
        << text(m.text);
    EXPECT_TRUE(contains(m.text, " 확인된 우편번호 :  1\r")) << text(m.text);
    EXPECT_TRUE(contains(m.text, " 미처리 건수 :  1\r")) << text(m.text);
    EXPECT_EQ(text(m.title), "검색결과 (검색성공률 : 66.7%)");
    EXPECT_EQ(result.summary.foundCount, 2);
}

// The summary says where the former postcodes went: a list without notes (CSV) has them in its
// status column, a form kept as it came on the results sheet.
TEST(RunOutcomes, AFullReSearchSummarySaysWhereTheFormerPostcodesAre) {
    struct Case {
        bool colourless, kept;
        const char* said;
    };
    for (const Case& c : {Case{true, false, "(이전 우편번호는 상태 열에)"},
                          Case{false, true, "(이전 우편번호는 '검색결과' 시트의 비고에)"}}) {
        RunFixture f;
        f.layout.colourless = c.colourless;
        f.layout.formKept = c.kept;
        f.row(2, u"100-011", u"서울 중구 회현1가");
        f.run(SearchMode::everyRow);
        ASSERT_EQ(f.prompter.shown().size(), 1u);
        EXPECT_TRUE(contains(f.prompter.shown()[0].text, c.said))
            << text(f.prompter.shown()[0].text);
    }
}

TEST(RunOutcomes, TheFirstSearchSummaryStaysAsItWas) {
    RunFixture f;
    f.row(2, u"", u"서울 중구 회현1가");
    f.row(3, u"", u"부산 없는구 없는동");
    f.run();
    ASSERT_EQ(f.prompter.shown().size(), 1u);
    EXPECT_EQ(
        text(f.prompter.shown()[0].text),
        " 검색대상 수 :  2\r\r 미처리 건수 :  1\r\r 총 소요시간 :  00:00:00\r\r 미처리된 "
        "주소를 수정하고 다시 검색하시기 바랍니다.     "
        // The one line on the book's codes while no store of today's is at hand.
        "\r\r 6자리 우편번호는 2015년의 우편번호입니다. 오늘의 5자리 우편번호를 쓰려면 우체국의 "
        "우편번호 DB를 가져오십시오 (메인 창의 \"우편번호 DB 가져오기\" 또는 mailora-import).");
}

// Lot rows from row 2 on, each answered by the service; every row starts marked "old".
void lotRows(RunFixture& f, int count) {
    for (int i = 0; i < count; ++i) {
        f.row(2 + i, u"", u"서울 강동구 성내1동 " + numberText(100 + i) + u"-1");
        f.service.answers[2 + i] = u"134-883";
        f.host.setColorIndex({'D', 2 + i}, 3);
        f.host.put({'G', 2 + i}, u"old");
    }
}

TEST(RunOutcomes, ACancelLeavesTheBatchInFlightAsItWasAndSaysWhatWasNotReached) {
    RunFixture f;
    lotRows(f, 30);                               // rows 2..31: the first batch goes out at row 26
    f.row(32, u"", u"서울 중구 회현1가");         // local
    f.row(33, u"100-051", u"서울 중구 회현1가");  // has a postcode: not for the first search
    f.service.answers.erase(3);                   // would ask for the second pass
    f.progress.stopAfterRow = 28;

    const RunResult result = f.run();

    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.secondPass);
    EXPECT_EQ(f.service.asked().size(), 1u);
    // The first batch was answered; rows 27 and 28 were collected but not sent: as they were.
    EXPECT_EQ(text(f.host.cell({'C', 2}).value), "134-883");
    for (int r : {27, 28, 29, 31}) {
        EXPECT_EQ(f.host.cell({'C', r}).value, u"") << r;
        EXPECT_EQ(f.host.cell({'D', r}).colorIndex, 3) << r;
        EXPECT_EQ(text(f.host.cell({'G', r}).value), "old") << r;
    }
    ASSERT_EQ(result.interruptions.size(), 1u);
    EXPECT_EQ(result.interruptions[0].batchRows, (std::vector<int>{27, 28}));
    EXPECT_EQ(result.interruptions[0].nextRow, 29);
    const RunSummary& s = result.summary;
    EXPECT_TRUE(s.stopped);
    EXPECT_FALSE(s.stoppedByFailure);
    EXPECT_EQ(s.notReachedCount, 6);  // 27, 28 in flight; 29, 30, 31, 32 not reached
    EXPECT_EQ(s.firstNotReachedRow, 27);
    ASSERT_EQ(f.prompter.shown().size(), 1u);
    const Message& m = f.prompter.shown()[0];
    EXPECT_TRUE(contains(m.text, " 검색을 취소했습니다.\r\r 검색하지 못한 행 :  6  (처음: 27행)"))
        << text(m.text);
    EXPECT_FALSE(contains(m.text, "검색 성공률은 100%")) << text(m.text);
}

// Closing the program during the run ends it at the row it reached as a cancel does, but nothing
// more is written, selected or shown: no summary, and the heading's status cell as it was.
TEST(RunOutcomes, QuittingEndsTheRunAtTheRowWithNothingMoreShown) {
    RunFixture f;
    lotRows(f, 30);
    f.progress.stopAfterRow = 28;
    f.progress.stop = RunStop::quit;

    const size_t before = f.host.journal().size();
    const RunResult result = f.run();

    EXPECT_EQ(result.end, RunResult::End::quit);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.secondPass);
    EXPECT_EQ(f.service.asked().size(), 1u);
    EXPECT_EQ(text(f.host.cell({'C', 2}).value), "134-883");
    for (int r : {27, 28, 29, 31}) {
        EXPECT_EQ(f.host.cell({'C', r}).value, u"") << r;
        EXPECT_EQ(text(f.host.cell({'G', r}).value), "old") << r;
    }
    EXPECT_TRUE(f.prompter.shown().empty());
    ASSERT_GT(f.host.journal().size(), before);
    // The last thing the run did was row 26's batch: no selection of the last row after it.
    EXPECT_NE(f.host.journal().back(), "select D31");
}

TEST(RunOutcomes, AFailedServiceSaysTheRunStoppedAndWhere) {
    RunFixture f;
    lotRows(f, 26);
    f.service.failAt.insert(1);
    const RunResult result = f.run();
    EXPECT_TRUE(result.summary.stopped);
    EXPECT_TRUE(result.summary.stoppedByFailure);
    EXPECT_EQ(result.summary.notReachedCount, 26);
    EXPECT_EQ(result.summary.firstNotReachedRow, 2);
    EXPECT_TRUE(
        contains(f.prompter.shown().at(0).text, "주소 서비스가 실패하여 검색을 멈추었습니다."));
}

TEST(RunOutcomes, RowsTheServiceNeverAnsweredHaveTheirOwnMarkAndCount) {
    RunFixture f;
    lotRows(f, 3);               // rows 2..4
    f.service.silentRows = {4};  // the last record never comes back
    const RunResult result = f.run();
    EXPECT_EQ(result.unansweredRows, std::vector<int>{4});
    EXPECT_EQ(f.host.cell({'D', 4}).colorIndex, mark::unanswered);
    EXPECT_EQ(text(f.host.cell({'G', 4}).value), "응답없음");
    EXPECT_EQ(f.host.cell({'C', 4}).value, u"");
    // Not the not-found mark, which would send the user to the address.
    EXPECT_NE(f.host.cell({'D', 4}).colorIndex, mark::notFound);
    EXPECT_EQ(f.host.cell({'D', 3}).colorIndex, 256);
    const RunSummary& s = result.summary;
    EXPECT_EQ(s.unansweredCount, 1);
    EXPECT_EQ(s.unprocessedCount, 1);
    EXPECT_TRUE(
        contains(f.prompter.shown().at(0).text, " 서비스 무응답 :  1  (상태 \"응답없음\")"));
}

TEST(RunOutcomes, TheLegendExplainsTheStatusValuesInTheBoxAndOnTheHeading) {
    RunFixture f;
    f.row(2, u"", u"서울 중구 회현1가");
    f.request.summaryLegend = true;
    f.run();
    const Text& box = f.prompter.shown().at(0).text;
    EXPECT_TRUE(contains(box, "\r\r 상태 열의 표시\r6 : 찾지 못함")) << text(box);
    EXPECT_TRUE(contains(box, "\r8 : 이름이 바뀜")) << text(box);
    EXPECT_TRUE(contains(box, "\r15 : 다시 읽어 찾음")) << text(box);
    const std::string note = text(f.host.comment({'G', 1}));
    EXPECT_NE(note.find("6 : 찾지 못함 (노란색)\n8 : 이름이 바뀜"), std::string::npos) << note;
    EXPECT_NE(note.find("15 : 다시 읽어 찾음"), std::string::npos) << note;
    // The heading keeps its text; the console summary has no legend unless asked.
    EXPECT_EQ(text(f.host.cell({'G', 1}).value), "상태");
    RunFixture plain;
    plain.row(2, u"", u"서울 중구 회현1가");
    plain.host.setComment({'G', 1}, u"담당: 김과장");  // the user's own note stays
    plain.run();
    EXPECT_FALSE(contains(plain.prompter.shown().at(0).text, "상태 열의 표시"));
    EXPECT_EQ(text(plain.host.comment({'G', 1})), "담당: 김과장");
}

}  // namespace
}  // namespace mailora::testing
