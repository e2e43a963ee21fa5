/*
 * Runs whole searches over a small sheet held by a fake host and checks the cells, counts, host
 * calls and message boxes that come out. A run finds the end row, takes the rows up in order,
 * resolves plain addresses locally and gathers lot and road rows into batches for a fake service.
 * Rows the service answers with "N" lead to a second pass that works without it, and a summary box
 * closes a completed run. RunFixture holds the fakes, so a test sets up rows, answers and failures
 * before calling run() and reads the fakes afterwards. Service answers are keyed by sheet row.
 */
#include "batch/runSearch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/encoding.h"
#include "service/requestRecord.h"
#include "tests/batch/runFixture.h"

namespace mailora::testing {
namespace {

// One data row (row 2) through a whole run. The row starts with fill 3 and the status "old", so
// that a row the run does not take up is told from one it marks.
struct RowCase {
    // Becomes the test's name once its other characters are turned into underscores, so two cases
    // must differ in more than punctuation.
    const char* name;
    int mode;  // the search button: 1 or 2
    // Decides in mode 1 whether the row is taken up: a real number such as 100-011 skips it, while
    // blank, 0 or plain words count as no postcode.
    const char16_t* postcode;
    const char16_t* address;
    const char16_t* detail;
    const char16_t* serviceAnswer;  // for a road or lot row; "N" when null
    // After the run:
    const char16_t* postcodeAfter;
    // 256 is what a row reads after it was taken up and left without a mark; 3 can only be the
    // starting fill, so it shows a skipped row.
    int colour;
    // A marked row carries its colour number here as text, or the new name of a renamed place:
    // colour 8 goes with "8" or with 광주시.
    const char16_t* status;
    // A row counts once even if both passes take it up, as with the lot row that the second pass
    // resolves.
    int searched;
    int found;
};

// Rows with a postcode and no service answer need care in mode 2: a failed search leaves the typed
// postcode in place. An ordinary address is then marked with 6, but a post office box stays
// unmarked, so its miss shows in the counts alone (searched 1, found 0).
const RowCase rowCases[] = {
    {"local found", 1, u"", u"서울 중구 회현1가", u"", nullptr, u"100-051", 256, u"", 1, 1},
    {"postcode present: skipped", 1, u"100-011", u"서울 중구 회현1가", u"", nullptr, u"100-011", 3,
     u"old", 0, 0},
    {"postcode 0 counts as empty", 1, u" 0 ", u"서울 중구 회현1가", u"", nullptr, u"100-051", 256,
     u"", 1, 1},
    {"postcode not a number counts as empty", 1, u"모름", u"서울 중구 회현1가", u"", nullptr,
     u"100-051", 256, u"", 1, 1},
    {"detail joins the address", 1, u"", u"서울 중구", u"회현1가", nullptr, u"100-051", 256, u"", 1,
     1},
    {"second parse", 1, u"", u"서울 강남 역삼1동", u"", nullptr, u"135-081", 15, u"15", 1, 1},
    {"not found", 1, u"", u"부산 없는구 없는동", u"", nullptr, u"", 6, u"6", 1, 0},
    {"not found in a full re-search keeps the postcode typed, marked", 2, u"612-000",
     u"부산 없는구 없는동", u"", nullptr, u"612-000", 6, u"6", 1, 0},
    {"not found in a full re-search without a postcode", 2, u"", u"부산 없는구 없는동", u"",
     nullptr, u"", 6, u"6", 1, 0},
    {"renamed, with the new name", 1, u"", u"경기 광주군 오포읍 신현리", u"", nullptr, u"464-925",
     8, u"광주시", 1, 1},
    {"renamed, without a name", 1, u"", u"경기도 고양시 일산구 주엽동", u"", nullptr, u"411-848", 8,
     u"8", 1, 1},
    {"box found", 1, u"", u"서울 서대문우체국 사서함", u"", nullptr, u"120-600", 256, u"", 1, 1},
    {"box not found in a full re-search keeps its postcode, unmarked", 2, u"999-999",
     u"서울 없는우체국 사서함 5", u"", nullptr, u"999-999", 256, u"", 1, 0},
    {"full re-search: the same postcode again counts as confirmed", 2, u"100-051",
     u"서울 중구 회현1가", u"", nullptr, u"100-051", 256, u"", 1, 1},
    {"full re-search: a corrected postcode is counted", 2, u"100-011", u"서울 중구 회현1가", u"",
     nullptr, u"100-051", 256, u"", 1, 1},
    {"lot: the service's postcode", 1, u"", u"서울 강동구 성내1동 111-3", u"", u"134-883",
     u"134-883", 256, u"", 1, 1},
    {"lot the service cannot resolve: found by the second pass without its lot", 1, u"",
     u"서울 강동구 성내1동 111-3", u"", nullptr, u"134-883", 256, u"", 1, 1},
    {"road: the service's postcode", 1, u"", u"서울 종로구 세종대로 175", u"", u"03172", u"03172",
     256, u"", 1, 1},
    {"road the service cannot resolve keeps its not-found mark through the second pass", 1, u"",
     u"서울 없는구 없는로 5", u"", nullptr, u"", 6, u"6", 1, 0},
};

class RowCaseTest : public ::testing::TestWithParam<RowCase> {};

// Colour and status are put in after the row, so a skipped row must still show both and a row
// taken up must have lost both.
TEST_P(RowCaseTest, WritesAndCounts) {
    const RowCase& c = GetParam();
    RunFixture f;
    f.row(2, c.postcode, c.address, c.detail);
    f.host.setColorIndex({'D', 2}, 3);
    f.host.put({'G', 2}, u"old");
    // Without an entry for row 2 the fake replies "N", which sends a lot or road row on to the
    // second pass.
    if (c.serviceAnswer) f.service.answers[2] = c.serviceAnswer;

    const RunResult result = f.run(static_cast<SearchMode>(c.mode));

    // The counts below mean something only for a completed run, so a run that ended early stops
    // the test here.
    ASSERT_EQ(result.end, RunResult::End::completed);
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'C', 2}).value), utf16ToUtf8(c.postcodeAfter));
    EXPECT_EQ(f.host.cell({'D', 2}).colorIndex, c.colour);
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'G', 2}).value), utf16ToUtf8(c.status));
    EXPECT_EQ(result.summary.searchedCount, c.searched);
    EXPECT_EQ(result.summary.foundCount, c.found);
    // Derived from the other two, so the case table cannot state counts that disagree: searched 1
    // and found 0 leave 1 unprocessed.
    EXPECT_EQ(result.summary.unprocessedCount, c.searched - c.found);
    // Column A is not among the columns a run writes, so its text must survive.
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'A', 2}).value), "홍길동");
}

// GoogleTest accepts letters, digits and underscores in these names; "local found" becomes
// "local_found".
INSTANTIATE_TEST_SUITE_P(Rows, RowCaseTest, ::testing::ValuesIn(rowCases), [](const auto& info) {
    std::string name;
    for (char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// Lot rows from row 2 on; row after the last keeps the status "old" until the run reaches it.
void lotRows(RunFixture& f, int count) {
    // The lots run 100-1, 101-1 and so on, so no two requests are alike, and each has an answer,
    // which keeps a second pass from being needed unless a test removes one.
    for (int i = 0; i < count; ++i) {
        f.row(2 + i, u"", u"서울 강동구 성내1동 " + numberText(100 + i) + u"-1");
        f.service.answers[2 + i] = u"134-883";
        f.host.put({'G', 2 + i}, u"old");
    }
}

struct BatchCase {
    int rows;
    // The expected size of each batch in sending order; 51 rows give 25, 25 and a last batch of 1.
    std::vector<int> counts;
};

class BatchingTest : public ::testing::TestWithParam<BatchCase> {};

// The callback samples the sheet at the moment each batch goes out, since those states can no
// longer be seen once the run is over. The samples are then checked against the batch sizes.
TEST_P(BatchingTest, SendsBatchesOfTwentyFive) {
    const BatchCase& c = GetParam();
    RunFixture f;
    lotRows(f, c.rows);
    std::vector<Text> nextRowStatus;
    std::vector<int> bulkDepth;
    int flushesBefore = 0;
    std::vector<bool> flushed;
    f.service.onAsk = [&] {
        // The row after the 25th of a full batch is not reached when the batch goes out.
        const int sent = static_cast<int>(f.service.asked().size());
        // The batch going out is already among those asked, so sent is 1 the first time and the
        // row read is 2 + 25 = 27, the one after the batch's last row, 26.
        nextRowStatus.push_back(f.host.cell({'G', 2 + sent * batchSize}).value);
        bulkDepth.push_back(f.host.bulkDepth());
        // Compares with the count at the previous batch, so one early flush cannot stand in for
        // those that later batches need.
        flushed.push_back(f.host.flushes() > flushesBefore);
        flushesBefore = f.host.flushes();
    };

    const RunResult result = f.run();

    std::vector<int> counts;
    for (const auto& asked : f.service.asked()) counts.push_back(asked.count);
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(result.batchesSent, static_cast<int>(c.counts.size()));
    // Here one batch takes one exchange, and the requests add up to the number of rows.
    EXPECT_EQ(result.exchanges, static_cast<int>(c.counts.size()));
    EXPECT_EQ(result.requests, c.rows);
    EXPECT_EQ(result.summary.foundCount, c.rows);
    for (size_t i = 0; i < counts.size(); ++i) {
        // Looks at the next row only if the list has one. With 26 rows the last is row 27 and
        // batch 1 is checked; with 25 rows the last is row 26, so there is nothing to compare.
        if (counts[i] == batchSize && 2 + (i + 1) * batchSize <= static_cast<size_t>(c.rows) + 1) {
            EXPECT_EQ(utf16ToUtf8(nextRowStatus[i]), "old") << "batch " << i + 1;
        }
        // The batch goes out inside the run's single bulk section, which is why a flush is needed
        // first to bring the sheet up to date.
        EXPECT_EQ(bulkDepth[i], 1);
        EXPECT_TRUE(flushed[i]) << "no flush before batch " << i + 1;
    }
    // The last row belongs to the final batch, so this also proves that a short batch's answers
    // are written back.
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'C', c.rows + 1}).value), "134-883");
}

INSTANTIATE_TEST_SUITE_P(Batches, BatchingTest,
                         ::testing::Values(BatchCase{24, {24}}, BatchCase{25, {25}},
                                           BatchCase{26, {25, 1}}, BatchCase{50, {25, 25}},
                                           BatchCase{51, {25, 25, 1}}));

// Row 3 is resolved locally and takes no place in the batch, so the records must carry their own
// sheet rows: 2 and 4, not 2 and 3.
TEST(RunSearch, BatchRecordsCarryTheirRowsAndTheAccount) {
    RunFixture f;
    f.row(2, u"", u"서울 강동구 성내1동 111-3");
    f.row(3, u"", u"서울 중구 회현1가");
    f.row(4, u"", u"서울 종로구 세종대로 175");
    f.request.accountId = u"abc";
    f.run();
    // Must hold before asked()[0] is read below.
    ASSERT_EQ(f.service.asked().size(), 1u);
    EXPECT_EQ(f.service.asked()[0].count, 2);
    // A record opens with its sheet row and closes with ^. The lot 111-3 is split into 111 and 3,
    // and the road row leaves its lot fields empty.
    EXPECT_EQ(writeRequestBatch(f.service.asked()[0].requests).toStdString(),
              "2|서울|강동구|성내1동||111|3|0|7^4|서울|종로구||세종대로|175|||^");
    EXPECT_EQ(utf16ToUtf8(f.service.lastAccount), "abc");
}

TEST(RunSearch, SecondPassLeavesRowsResolvedInTheFirst) {
    RunFixture f;
    f.row(2, u"", u"서울 강동구 성내1동 111-3");  // answered
    f.row(3, u"", u"서울 강동구 성내1동 112-3");  // "N"
    f.row(4, u"", u"서울 중구 회현1가");          // local
    f.service.answers[2] = u"134-883";

    const RunResult result = f.run();

    EXPECT_TRUE(result.secondPass);
    const auto& journal = f.host.journal();
    // Taking a row up clears its status cell, so the number of such entries in the host's journal
    // tells how many passes worked on it.
    auto takenUp = [&](int row) {
        return std::count(journal.begin(), journal.end(), "clearContents G" + std::to_string(row));
    };
    EXPECT_EQ(takenUp(2), 1);
    EXPECT_EQ(takenUp(3), 2);
    EXPECT_EQ(takenUp(4), 1);
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'C', 3}).value), "134-031");
    // Row 3 was taken up twice but counts once, hence 3 and not 4.
    EXPECT_EQ(result.summary.searchedCount, 3);
    EXPECT_EQ(result.summary.foundCount, 3);
    ASSERT_FALSE(f.progress.states.empty());
    // Progress still runs to row 4 in the second pass, although that row is not taken up again.
    // The batch count stays at 1, as this pass sends nothing.
    EXPECT_EQ(f.progress.states.back().pass, 2);
    EXPECT_EQ(f.progress.states.back().row, 4);
    EXPECT_EQ(f.progress.states.back().lastEndRow, 4);
    EXPECT_EQ(f.progress.states.back().batchesSent, 1);
}

// One row is answered by the service and one locally, and both end with the postcode they had.
// Confirmed rows are counted within the found ones, so both counts are 2.
TEST(RunSearch, ServiceResultsCountOnceWithTheLocalOnesInAFullReSearch) {
    RunFixture f;
    f.row(2, u"134-883", u"서울 강동구 성내1동 111-3");
    f.row(3, u"100-051", u"서울 중구 회현1가");
    f.service.answers[2] = u"134-883";
    const RunResult result = f.run(SearchMode::everyRow);
    // Both rows are found again as they were: confirmed, none left unprocessed.
    EXPECT_EQ(result.summary.searchedCount, 2);
    EXPECT_EQ(result.summary.foundCount, 2);
    EXPECT_EQ(result.summary.confirmedCount, 2);
    EXPECT_EQ(result.summary.unprocessedCount, 0);
}

struct InterruptCase {
    const char* name;
    // Chooses between a service failure and a cancel by the user at the same batch.
    bool fail;
};

class InterruptTest : public ::testing::TestWithParam<InterruptCase> {};

// An interruption ends the pass but not the run: the result is still completed, the summary is
// still shown, and the rows concerned are listed for the caller.
TEST_P(InterruptTest, EndsThePassAndReportsTheRowsNotReached) {
    RunFixture f;
    lotRows(f, 30);  // rows 2..31: the first batch goes out at row 26
    // A row that could be resolved locally, placed behind the lot rows to lengthen the list past
    // the point of interruption.
    f.row(32, u"", u"서울 중구 회현1가");
    (GetParam().fail ? f.service.failAt : f.service.cancelAt).insert(1);

    const RunResult result = f.run();

    ASSERT_EQ(result.end, RunResult::End::completed);
    EXPECT_EQ(f.service.asked().size(), 1u);
    ASSERT_EQ(result.interruptions.size(), 1u);
    const PassInterruption& stop = result.interruptions[0];
    EXPECT_EQ(stop.failed, GetParam().fail);
    EXPECT_EQ(stop.pass, 1);
    // The batch filled up at row 26, so the first row not reached is 27.
    EXPECT_EQ(stop.nextRow, 27);
    std::vector<int> batch;
    for (int r = 2; r <= 26; ++r) batch.push_back(r);
    EXPECT_EQ(stop.batchRows, batch);
    if (GetParam().fail) {
        EXPECT_EQ(stop.failure, "connection refused");
    }
    // Nothing of the batch is written or marked, and the rows after it are not reached.
    for (int r = 2; r <= 26; ++r) {
        EXPECT_EQ(f.host.cell({'C', r}).value, u"");
        // 256 and not 6: the rows were cleared when taken up, but without an answer they do not
        // count as not found.
        EXPECT_EQ(f.host.cell({'D', r}).colorIndex, 256);
    }
    for (int r = 27; r <= 31; ++r) EXPECT_EQ(utf16ToUtf8(f.host.cell({'G', r}).value), "old") << r;
    // No row received an "N", so nothing asked for a second pass.
    EXPECT_FALSE(result.secondPass);
    // The 25 rows of the lost batch count as searched, the rows behind them do not; 0 of 25 gives
    // the 0% in the title.
    EXPECT_EQ(result.summary.searchedCount, 25);
    EXPECT_EQ(result.summary.foundCount, 0);
    EXPECT_EQ(utf16ToUtf8(result.lastReply), GetParam().fail ? "" : "Cancel");
    ASSERT_EQ(f.prompter.shown().size(), 1u);
    EXPECT_EQ(utf16ToUtf8(f.prompter.shown()[0].title), "검색결과 (검색성공률 : 0%)");
}

INSTANTIATE_TEST_SUITE_P(Interruptions, InterruptTest,
                         ::testing::Values(InterruptCase{"cancelled", false},
                                           InterruptCase{"failed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunSearch, AnInterruptedFirstPassStillRunsTheSecondPassItAskedFor) {
    RunFixture f;
    lotRows(f, 26);              // rows 2..27: one full batch and one more at the end of the pass
    f.service.answers.erase(5);  // "N": the second pass is wanted
    // The number counts batches from 1, so the first is answered and the second, holding just row
    // 27, is cancelled.
    f.service.cancelAt.insert(2);
    const RunResult result = f.run();
    EXPECT_TRUE(result.secondPass);
    ASSERT_EQ(result.interruptions.size(), 1u);
    // Row 28 lies past the last row, 27: the pass had read the whole list when it was interrupted.
    EXPECT_EQ(result.interruptions[0].nextRow, 28);
    EXPECT_EQ(result.interruptions[0].batchRows, std::vector<int>{27});
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'C', 5}).value), "134-031");
    // The cancelled row has no postcode yet, so the second pass takes it up locally.
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'C', 27}).value), "134-031");
}

TEST(RunSearch, EndsAtTheLastRowWithAnAddress) {
    RunFixture f;
    f.row(2, u"", u"서울 중구 회현1가");
    f.row(3, u"", u"서울 종로구 청운동");
    // A detail without an address does not extend the list, so the end row stays 3.
    f.host.put({'E', 5}, u"상세주소만");
    f.host.put({'G', 7}, u"old");
    const RunResult result = f.run();
    EXPECT_EQ(result.lastEndRow, 3);
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'G', 7}).value), "old");
    EXPECT_EQ(f.host.journal().back(), "endBulk");
    const auto& journal = f.host.journal();
    // The end row is asked of the host; the selection stays until the rows are taken up.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "columnEnd D"), 1);
    // Equal positions mean that no selection came before D2, so finding the end row did not move
    // the user's selection.
    EXPECT_EQ(std::find_if(journal.begin(), journal.end(),
                           [](const std::string& e) { return e.starts_with("select "); }),
              std::find(journal.begin(), journal.end(), "select D2"));
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "clearContents G5"), journal.end());
    // Searching from the back gives the last selection, which rests on the end row.
    EXPECT_EQ(*std::find_if(journal.rbegin(), journal.rend(),
                            [](const std::string& e) { return e.starts_with("select "); }),
              "select D3");
}

TEST(RunSearch, ARowWithoutAnAddressIsTakenUpAndSkipped) {
    RunFixture f;
    f.row(2, u"", u"", u"101호");
    f.host.setColorIndex({'D', 2}, 3);
    f.host.put({'G', 2}, u"old");
    // Gives the list an address below row 2; without it the end row would come before row 2 and
    // the row would not be taken up.
    f.row(3, u"", u"서울 중구 회현1가");
    const RunResult result = f.run();
    EXPECT_EQ(f.host.cell({'D', 2}).colorIndex, 256);
    EXPECT_EQ(f.host.cell({'G', 2}).value, u"");
    EXPECT_EQ(f.host.cell({'C', 2}).value, u"");
    EXPECT_EQ(result.summary.searchedCount, 1);
}

TEST(RunSearch, AnEmptyListShowsZeroCountsAndSaysThereWasNothingToSearch) {
    RunFixture f;
    // The run reads the clock at its start and end; 0.9 seconds is cut to 0, not rounded up to 1.
    f.clockReadings = {100, 100.9};
    const RunResult result = f.run();
    ASSERT_EQ(f.prompter.shown().size(), 1u);
    const Message& m = f.prompter.shown()[0];
    EXPECT_EQ(m.icon, MessageIcon::information);
    EXPECT_EQ(utf16ToUtf8(m.title), "검색결과");
    EXPECT_EQ(utf16ToUtf8(m.text),
              " 검색대상 수 :  0\r\r 미처리 건수 :  0\r\r 총 소요시간 :  00:00:00\r\r"
              " 검색할 주소가 없습니다.     ");
    // Data starts at row 2, so an end row of 1 means an empty list.
    EXPECT_EQ(result.lastEndRow, 1);
    EXPECT_TRUE(f.service.asked().empty());
}

TEST(RunSearch, SummaryOfRowsLeftGivesTheRateAndTheElapsedTime) {
    RunFixture f;
    f.row(2, u"", u"서울 중구 회현1가");
    f.row(3, u"", u"부산 없는구 없는동");
    f.row(4, u"", u"서울 종로구 청운동");
    f.clockReadings = {1000, 1000 + 3725.6};
    // -1 cannot come from the host, so it would show that the box never opened.
    int flushesAtSummary = -1, depthAtSummary = -1;
    // Records the host's state while the box is open: the sheet must have been flushed by then,
    // although the bulk section is still held.
    f.prompter.onShow = [&](const Message&) {
        flushesAtSummary = f.host.flushes();
        depthAtSummary = f.host.bulkDepth();
    };
    const RunResult result = f.run();
    ASSERT_EQ(f.prompter.shown().size(), 1u);
    const Message& m = f.prompter.shown()[0];
    EXPECT_EQ(utf16ToUtf8(m.title), "검색결과 (검색성공률 : 66.7%)");
    EXPECT_EQ(
        utf16ToUtf8(m.text),
        " 검색대상 수 :  3\r\r 미처리 건수 :  1\r\r 총 소요시간 :  01:02:05\r\r"
        " 미처리된 주소를 수정하고 다시 검색하시기 바랍니다.     "
        "\r\r 6자리 우편번호는 2015년의 우편번호입니다. 오늘의 5자리 우편번호를 쓰려면 우체국의 "
        "우편번호 DB를 가져오십시오 (메인 창의 \"우편번호 DB 가져오기\" 또는 mailora-import).");
    // 3725.6 is cut to 3725, which is 1 hour, 2 minutes and 5 seconds.
    EXPECT_EQ(result.summary.elapsedSeconds, 3725);
    EXPECT_EQ(depthAtSummary, 1);
    EXPECT_GE(flushesAtSummary, 1);
}

TEST(RunSearch, ChangedDataEndsTheRunBeforeTheSheetIsTouched) {
    RunFixture f;
    f.row(2, u"", u"서울 중구 회현1가");
    f.loadBook = [] {
        return BookLoadResult{.outcome = BookLoadResult::Outcome::dataChanged,
                              .title = dataChangedTitle,
                              .message = dataChangedMessage(u"2016-01-01")};
    };
    // Taken after the setup, so calls made while filling the row are not held against the run.
    const size_t callsBefore = f.host.journal().size();
    const RunResult result = f.run();
    EXPECT_EQ(result.end, RunResult::End::dataChanged);
    EXPECT_EQ(f.host.journal().size(), callsBefore);
    ASSERT_EQ(f.prompter.shown().size(), 1u);
    EXPECT_EQ(f.prompter.shown()[0].icon, MessageIcon::critical);
    EXPECT_EQ(utf16ToUtf8(f.prompter.shown()[0].title), " 우편번호 변경 알림");
    EXPECT_EQ(f.prompter.shown()[0].text, dataChangedMessage(u"2016-01-01"));
}

TEST(RunSearch, ADamagedBookEndsTheProgramWithItsMessageUnderTheDefaultTitle) {
    RunFixture f;
    // The result carries no title of its own, so the box must fall back to the application's.
    f.loadBook = [] {
        return BookLoadResult{.outcome = BookLoadResult::Outcome::damaged,
                              .message = damagedBookMessage(u"www.mailora.example")};
    };
    const RunResult result = f.run();
    EXPECT_EQ(result.end, RunResult::End::programEnds);
    ASSERT_EQ(f.prompter.shown().size(), 1u);
    EXPECT_EQ(f.prompter.shown()[0].title, std::u16string(applicationTitle));
    EXPECT_EQ(f.prompter.shown()[0].icon, MessageIcon::critical);
}

// The box joins the failure's text and number, the name of the step that failed and the support
// contacts from the request.
TEST(RunSearch, AFailureFindingTheEndRowIsReportedAndEndsTheProgram) {
    RunFixture f;
    f.request.support = {u"02-000-0000", u"help@mailora.example"};
    f.host.failWith(Failure(failure::hostCallFailed, "Range failed"));
    const RunResult result = f.run();
    EXPECT_EQ(result.end, RunResult::End::programEnds);
    ASSERT_TRUE(result.failure);
    ASSERT_EQ(f.prompter.shown().size(), 1u);
    const Message& m = f.prompter.shown()[0];
    EXPECT_EQ(m.icon, MessageIcon::exclamation);
    EXPECT_EQ(m.title, std::u16string(applicationTitle));
    EXPECT_EQ(utf16ToUtf8(m.text),
              "\rRange failed(1004)     \r\r: FindEndRow()\r\r에러 내용을 알려 주시면 "
              "수정하겠습니다.     \r\r전  화 : 02-000-0000\r\r이메일 : help@mailora.example");
}

// The failure is still handed back in the result, so the caller can tell this ending from others
// even though the user sees no message.
TEST(RunSearch, AHostThatHasGoneAwayEndsTheProgramWithoutABox) {
    RunFixture f;
    f.host.failWith(Failure(failure::hostGoneAway, "the office has gone away"));
    const RunResult result = f.run();
    EXPECT_EQ(result.end, RunResult::End::programEnds);
    ASSERT_TRUE(result.failure);
    EXPECT_TRUE(failure::isGoneAway(*result.failure));
    EXPECT_TRUE(f.prompter.shown().empty());
}

struct DiagnosticCase {
    const char* name;
    const char16_t* diagnosticId;
    const char16_t* accountId;
    // What column F of row 2 holds afterwards: the parsed slots, or the memo that stood there.
    const char* written;
};

class DiagnosticTest : public ::testing::TestWithParam<DiagnosticCase> {};

// Row 3 is resolved in the first pass, so its memo stays even for the diagnostic account; row 2
// reaches the second pass, where its memo is overwritten if the account matches.
TEST_P(DiagnosticTest, SecondPassWritesTheSlotsForTheDiagnosticAccountOnly) {
    const DiagnosticCase& c = GetParam();
    RunFixture f;
    f.row(2, u"", u"서울 강동구 성내1동 111-3");  // "N", then the second pass
    f.row(3, u"", u"서울 중구 회현1가");          // first pass only
    f.host.put({'F', 2}, u"메모");
    f.host.put({'F', 3}, u"메모");
    f.request.diagnosticId = c.diagnosticId;
    f.request.accountId = c.accountId;
    f.run();
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'F', 2}).value), c.written);
    EXPECT_EQ(utf16ToUtf8(f.host.cell({'F', 3}).value), "메모");
}

INSTANTIATE_TEST_SUITE_P(Diagnostics, DiagnosticTest,
                         ::testing::Values(DiagnosticCase{"diagnosticAccount", u"diag", u"diag",
                                                          "강동구^성내1동|서울|||111|3|"},
                                           DiagnosticCase{"otherAccount", u"diag", u"demo", "메모"},
                                           DiagnosticCase{"off", u"", u"", "메모"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mailora::testing
