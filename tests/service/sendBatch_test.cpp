/*
 * Drives sendBatch with a scripted service and checks which rows it asks for again, which records
 * it accepts and how the exchange ends; no sheet takes part. A case gives the rows to send, the
 * answers in turn and the sheet as it would look afterwards, from which expectedAnswers derives
 * the records to be returned. The order of the answers has a test of its own, as the table test
 * sorts both sides before comparing.
 */
#include "service/sendBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "base/encoding.h"
#include "tests/service/scriptedService.h"

namespace mailora::testing {
namespace {

// A lot request of the row, as the run builds it.
AddressRequest lotRequest(int row) {
    return {.kind = AddressRequest::Kind::lot,
            .row = row,
            .province = u"서울",
            .district = u"서대문구",
            .town = u"북가좌동",
            .mainNumber = u"317",
            .subNumber = u"12",
            .building = u"0",
            .completeness = u"8"};
}

// Requests built here differ in their row alone, so comparing two batches comes down to comparing
// row lists. The batch handed to sendBatch and the requests expected from it both come from here,
// so a resend must repeat the records unchanged.
std::vector<AddressRequest> batchOf(const std::vector<int>& rows) {
    std::vector<AddressRequest> batch;
    for (int row : rows) batch.push_back(lotRequest(row));
    return batch;
}

ServiceAnswer reply(const Text& text) {
    return ScriptedService::reply(text);
}

// What a row holds once the run wrote the answers: its postcode, and whether its address cell
// is marked for the second pass.
struct RowState {
    int row;
    // The texts old and keep say that the row got no answer: old for a row of the batch, keep for
    // a row outside it.
    Text postcode;
    int colour = 0;
};

constexpr int marked = 6;

// The cases are filled by position, so a new member belongs at the end, and a case that names its
// unanswered rows has to spell out cancelled and failed before them.
struct Case {
    const char* what;
    std::vector<int> rows;
    // One answer for each request in turn. If sendBatch asks more often than this list is long,
    // the service returns a failure and the extra request shows in the log.
    std::vector<ServiceAnswer> answers;
    std::vector<std::vector<int>> requests;  // the rows of each request sent
    std::vector<RowState> after;
    int found = 0;
    // 1 when at least one answer is N, otherwise 0.
    int passNumber = 0;
    Text result;
    bool cancelled = false;
    bool failed = false;
    std::vector<int> unanswered;
};

std::vector<int> rowRange(int first, int last) {
    std::vector<int> rows;
    for (int r = first; r <= last; ++r) rows.push_back(r);
    return rows;
}

// A five-digit postcode of its own for each row below 10,000.
Text postcodeOf(int row) {
    // Row 12 becomes 10012: adding 10000 keeps the text at five digits, a form accepted as a
    // postcode.
    const std::string digits = std::to_string(10000 + row);
    return utf8ToUtf16(digits);
}

// Rows 2 and 3 give 2|10002^3|10003^, with each record closed by its own ^.
Text answersFor(const std::vector<int>& rows) {
    Text text;
    for (int r : rows) text += utf8ToUtf16(std::to_string(r)) + u"|" + postcodeOf(r) + u"^";
    return text;
}

std::vector<RowState> foundRows(const std::vector<int>& rows) {
    std::vector<RowState> states;
    for (int r : rows) states.push_back({r, postcodeOf(r)});
    return states;
}

// The scripts pin down when sendBatch asks again. Rows without an accepted record are sent again
// in batch order until none is left or a resend brings no accepted record. In the postcode case
// the first reply settles 15, 16, 17 and 21, so the other six rows follow; the second reply has no
// valid field for them and they stay unanswered. A first reply with records but none accepted
// still gets one resend, while a page without records, a cancel or a failure ends the exchange at
// once.
std::vector<Case> cases() {
    std::vector<Case> all = {
        {"a postcode and an unresolved row",
         {12, 13},
         {reply(u"12|03700^13|N^")},
         {{12, 13}},
         {{12, u"03700"}, {13, u"", marked}},
         1,
         1,
         u"Success"},
        {"a reply whose records all lack the field separator is resent whole, once",
         {12, 13, 14},
         {reply(u"x^y^"), reply(u"z^")},
         {{12, 13, 14}, {12, 13, 14}},
         {{12, u"old"}, {13, u"old"}, {14, u"old"}},
         0,
         0,
         u"Success",
         false,
         false,
         {12, 13, 14}},
        {"cancel while waiting leaves the sheet as it was",
         {12, 13},
         {ScriptedService::cancelled()},
         {{12, 13}},
         {{12, u"old"}, {13, u"old"}},
         0,
         0,
         u"Cancel",
         true,
         false,
         {12, 13}},
        {"a page without records is passed on and nothing is written",
         {12, 13},
         {reply(u"Searching")},
         {{12, 13}},
         {{12, u"old"}, {13, u"old"}},
         0,
         0,
         u"Searching",
         false,
         false,
         {12, 13}},
        {"a row outside the batch is never written",
         {12, 13},
         {reply(u"99|11111^12|03700^"), reply(u"13|03701^")},
         {{12, 13}, {13}},
         {{12, u"03700"}, {13, u"03701"}, {99, u"keep"}},
         2,
         0,
         u"Success"},
        {"row numbers that are not whole numbers are ignored",
         {12, 13},
         {reply(u"12.0|11111^-12|11111^1e1|11111^abc|11111^|11111^ 12 |03700^"),
          reply(u"13|03701^")},
         {{12, 13}, {13}},
         {{12, u"03700"}, {13, u"03701"}, {10, u"keep"}},
         2,
         0,
         u"Success"},
        {"only NNN-NNN, NNNNNN, NNNNN or N is a postcode; any other field leaves its row "
         "unanswered",
         {12, 13, 14, 15, 16, 17, 18, 19, 20, 21},
         {reply(u"12|<b>NOT A POSTCODE</b> 0^13|^14|1234é^15| 100-011 ^16|100011^17|03700^"
                u"18|n^19|123-45^20|0370０^21|N^"),
          reply(u"12|N/A^13|x^14|1234^18|NN^19|1234567^20|０3700^")},
         {{12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, {12, 13, 14, 18, 19, 20}},
         {{12, u"old"},
          {13, u"old"},
          {14, u"old"},
          {15, u"100-011"},
          {16, u"100011"},
          {17, u"03700"},
          {18, u"old"},
          {19, u"old"},
          {20, u"old"},
          {21, u"", marked}},
         3,
         1,
         u"Success",
         false,
         false,
         {12, 13, 14, 18, 19, 20}},
        {"a row answered twice keeps its first answer",
         {12, 13},
         {reply(u"12|03700^12|N^"), reply(u"13|03701^")},
         {{12, 13}, {13}},
         {{12, u"03700"}, {13, u"03701"}},
         2,
         0,
         u"Success"},
        {"a record with more than eleven fields uses its first two",
         {12},
         {reply(u"12|03700|a|b|c|d|e|f|g|h|i|j|k^")},
         {{12}},
         {{12, u"03700"}},
         1,
         0,
         u"Success"},
        {"an unanswered first record is resent, not dropped",
         {12, 13, 14},
         {reply(u"13|03701^"), reply(u"12|03700^14|N^")},
         {{12, 13, 14}, {12, 14}},
         {{12, u"03700"}, {13, u"03701"}, {14, u"", marked}},
         2,
         1,
         u"Success"},
        {"a resend that gets no accepted record ends the exchange, rows unmarked",
         {12, 13, 14},
         {reply(u"12|03700^"), reply(u"99|11111^")},
         {{12, 13, 14}, {13, 14}},
         {{12, u"03700"}, {13, u"old"}, {14, u"old"}, {99, u"keep"}},
         1,
         0,
         u"Success",
         false,
         false,
         {13, 14}},
        {"a cancel in a resend ends the pass",
         {12, 13},
         {reply(u"12|03700^"), ScriptedService::cancelled()},
         {{12, 13}, {13}},
         {{12, u"03700"}, {13, u"old"}},
         1,
         0,
         u"Cancel",
         true,
         false,
         {13}},
        {"a failed service marks no row",
         {12, 13},
         {ScriptedService::failed("HTTP 500")},
         {{12, 13}},
         {{12, u"old"}, {13, u"old"}},
         0,
         0,
         u"",
         false,
         true,
         {12, 13}},
        {"a service failing in a resend marks none of the rows left",
         {12, 13},
         {reply(u"12|N^"), ScriptedService::failed("no answer")},
         {{12, 13}, {13}},
         {{12, u"", marked}, {13, u"old"}},
         0,
         1,
         u"Success",
         false,
         true,
         {13}},
    };
    // Twenty-five records answered with twenty: the five after the twentieth answered row follow.
    const std::vector<int> batch = rowRange(2, 26);
    const std::vector<int> leading = rowRange(2, 21);
    const std::vector<int> rest = rowRange(22, 26);
    all.push_back({"25 records answered with 20 send the other 5 again",
                   batch,
                   {reply(answersFor(leading)), reply(answersFor(rest))},
                   {batch, rest},
                   foundRows(batch),
                   25,
                   0,
                   u"Success"});
    return all;
}

// The answers the exchange should return: every row of the case's sheet state that got a
// postcode or a mark, ordered by row; rows left "old" or "keep" were not answered.
std::vector<std::pair<int, std::string>> expectedAnswers(const Case& c) {
    std::vector<std::pair<int, std::string>> answers;
    for (const RowState& s : c.after) {
        // Rows skipped here are still checked: an answer returned for row 99, say, has no partner
        // in this list and fails the comparison.
        if (s.postcode == u"old" || s.postcode == u"keep") continue;
        // A marked row has an empty postcode in the table but is returned as N: row 13 with colour
        // 6 gives the pair 13 and N.
        answers.emplace_back(s.row, s.colour == marked ? "N" : utf16ToUtf8(s.postcode));
    }
    std::sort(answers.begin(), answers.end());
    return answers;
}

TEST(SendBatch, ReturnsTheAcceptedRecordsAndResendsTheRest) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh service, as it picks its answer by the number of requests it has
        // seen.
        ScriptedService service(c.answers);
        const BatchOutcome outcome = sendBatch(service, u"abc", batchOf(c.rows));

        std::vector<AskedRequest> expected;
        for (const auto& rows : c.requests) expected.push_back(batchOf(rows));
        // Whole requests are compared in order, so a lost, added or moved row shows, as does a
        // missing or surplus resend.
        EXPECT_EQ(service.asked(), expected);
        EXPECT_EQ(service.lastAccount(), u"abc");
        std::vector<std::pair<int, std::string>> answers;
        int found = 0;
        bool secondPass = false;
        for (const ReplyRecord& r : outcome.answers) {
            answers.emplace_back(r.row, utf16ToUtf8(r.postcode));
            found += r.postcode != u"N";
            secondPass = secondPass || r.postcode == u"N";
        }
        // A row accepted twice would leave two pairs here, so the case with 12|03700^12|N^ passes
        // only if the second record is dropped.
        std::sort(answers.begin(), answers.end());
        EXPECT_EQ(answers, expectedAnswers(c));
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(secondPass, c.passNumber == 1);
        EXPECT_EQ(utf16ToUtf8(outcome.result), utf16ToUtf8(c.result));
        EXPECT_EQ(outcome.cancelled, c.cancelled);
        EXPECT_EQ(outcome.failed, c.failed);
        // The failure text is filled exactly when the service failed; a cancel leaves it empty.
        EXPECT_EQ(outcome.failed, !outcome.failure.empty());
        EXPECT_EQ(outcome.unansweredRows, c.unanswered);
        // Requests that end in a cancel or a failure count too: a cancel in the first resend makes
        // 2.
        EXPECT_EQ(outcome.exchanges, static_cast<int>(c.requests.size()));
    }
}

// The first reply settles row 13 alone and the resend brings 12 and 14, so the answers come as 13,
// 12, 14 and not in batch order.
TEST(SendBatch, AnswersComeInTheOrderTheyWereAccepted) {
    ScriptedService service({reply(u"13|03701^"), reply(u"12|03700^14|N^")});
    const BatchOutcome outcome = sendBatch(service, u"abc", batchOf({12, 13, 14}));
    ASSERT_EQ(outcome.answers.size(), 3u);
    EXPECT_EQ(outcome.answers[0].row, 13);
    EXPECT_EQ(outcome.answers[1].row, 12);
    EXPECT_EQ(outcome.answers[2].row, 14);
}

}  // namespace
}  // namespace mailora::testing
