#include "service/onlineAddressService.h"

#include <gtest/gtest.h>

#include "service/headlessDriver.h"
#include "service/requestRecord.h"
#include "service/sendBatch.h"
#include "tests/support/netWait.h"
#include "tests/support/standinProcess.h"

namespace mailora::testing {
namespace {

// Ticks of 5 ms: the 236 ticks of the give-up pass in about 1.2 s.
const ExchangeWait::Timing fastTicks{.tick = std::chrono::milliseconds(5),
                                     .postTimeout = std::chrono::milliseconds(10000)};
// Two retries mean at most three tries for a batch. The pause grows from the first one: 10 ms,
// then 20 ms.
const HeadlessDriver::Policy quickRetries{.retries = 2,
                                          .firstPause = std::chrono::milliseconds(10)};

// A road request (강남대로 240 lies in a range of the road table), a lot request, and a lot
// request of a town the book does not hold.
std::vector<AddressRequest> threeRequests() {
    // Records end with ^ and their fields are parted by |, the first field being the row. The rows
    // are therefore 2, 3 and 4, which the tests look for in the replies.
    const OrProblem<std::vector<ReadRequest>> read = readRequestBatch(
        QStringLiteral("2|서울|강남구||강남대로|240|||^3|서울|서대문구|북가좌동||317|12|0|8^"
                       "4|서울|서대문구|없는동||1||0|8^"),
        3);
    std::vector<AddressRequest> requests;
    for (const ReadRequest& r : *read.value) requests.push_back(r.request);
    return requests;
}

// The problem is tested first, so an answer that holds records counts as neither cancelled nor
// failed. The code then tells a user's interruption from an exchange that was given up on.
bool cancelled(const ServiceAnswer& answer) {
    return answer.problem && answer.problem->code == FailureCode::userInterrupt;
}

// Given up on by the driver, not cancelled by anyone: the exchange failed.
bool failed(const ServiceAnswer& answer) {
    return answer.problem && answer.problem->code == FailureCode::serviceFailed;
}

StandinProcess standin(QStringList faults = {}) {
    return StandinProcess(QStringList{QStringLiteral("--data"), StandinProcess::dataDir()} +
                          faults);
}

QUrl addressUrl(const StandinProcess& s) {
    return s.url(QStringLiteral("/addr2015.php"));
}

TEST(OnlineAddressService, AsksTheStandinAndReturnsItsRecords) {
    StandinProcess service = standin();
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    HeadlessDriver driver(quickRetries);
    OnlineAddressService online(addressUrl(service), driver, fastTicks);
    const ServiceAnswer answer = online.ask(u"demo", threeRequests());
    ASSERT_TRUE(answer) << answer.problem->text;
    const std::vector<ReplyRecord>& records = answer.value->records;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(answer.value->recordCount, 3);
    EXPECT_EQ(records[0].row, 2);
    EXPECT_EQ(records[0].postcode, u"06267");
    EXPECT_EQ(records[1].row, 3);
    EXPECT_EQ(records[2].row, 4);
    // An address the service cannot find is still answered, with N in place of a postcode. It is
    // not a failure and causes no retry.
    EXPECT_EQ(records[2].postcode, u"N");
    EXPECT_EQ(driver.retriesUsed(), 0);
    // The stand-in logs one line per request and never an address.
    EXPECT_FALSE(service.errors().contains(QStringLiteral("강남대로")));
}

// Faults the headless driver gets over with a retry, and faults it gives up on.
TEST(OnlineAddressService, RetriesFailuresAndThenFails) {
    struct Case {
        const char* what;
        QStringList faults;
        bool replied;
        int retries;
        const char* failure;  // the start of the failure given up on
    };
    // With two retries allowed, five errors outlast all three tries, while a single error is got
    // over by the first retry. The 300 ms delay fits within the give-up of about 1.2 s and costs
    // no retry; the 30 s delay exceeds it on each try. Dropping two connections still counts as
    // only one retry for the driver.
    const Case cases[] = {
        {"a dropped connection",
         {QStringLiteral("--drop-first"), QStringLiteral("2")},
         true,
         1,
         ""},
        {"an HTTP error", {QStringLiteral("--error-first"), QStringLiteral("1")}, true, 1, ""},
        {"a page without separators is retried at once and the retry gets the records",
         {QStringLiteral("--plain-first"), QStringLiteral("1")},
         true,
         1,
         ""},
        {"a delay within the wait",
         {QStringLiteral("--delay"), QStringLiteral("300")},
         true,
         0,
         ""},
        {"errors on every retry",
         {QStringLiteral("--error-first"), QStringLiteral("5")},
         false,
         2,
         "HTTP 500"},
        // Far past it, so that ticks slowed by a busy machine still give up first.
        {"a delay past the give-up on every try",
         {QStringLiteral("--delay"), QStringLiteral("30000")},
         false,
         2,
         "검색실패. 다시 검색 하시겠습니까?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandinProcess service = standin(c.faults);
        ASSERT_TRUE(service.started()) << service.errors().toStdString();
        // A new driver for each case starts its count of retries at zero.
        HeadlessDriver driver(quickRetries);
        OnlineAddressService online(addressUrl(service), driver, fastTicks);
        const ServiceAnswer answer = online.ask(u"demo", threeRequests());
        EXPECT_EQ(driver.retriesUsed(), c.retries);
        if (c.replied) {
            ASSERT_TRUE(answer) << answer.problem->text;
            EXPECT_EQ(answer.value->records.size(), 3u);
        } else {
            ASSERT_TRUE(failed(answer));
            // Only the start is compared, so the failure text may go on with further details.
            EXPECT_TRUE(QString::fromStdString(answer.problem->text)
                            .startsWith(QString::fromUtf8(c.failure)))
                << answer.problem->text;
        }
    }
}

TEST(OnlineAddressService, APageWithoutRecordsIsNotWaitedOut) {
    // Five plain pages are more than the three tries can use up, so no try ever gets records.
    StandinProcess service = standin({QStringLiteral("--plain-first"), QStringLiteral("5")});
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    HeadlessDriver driver(quickRetries);
    QStringList failures;
    // The callback hears of a failure only when a retry follows. Three failed tries thus leave two
    // entries here, and the last failure is found in the answer's problem instead.
    driver.onRetry([&](const QString& failure, std::chrono::milliseconds) { failures << failure; });
    // Ticks as the window has them: waiting out each give-up would take 59 s.
    OnlineAddressService online(addressUrl(service), driver,
                                {.postTimeout = std::chrono::milliseconds(10000)});
    const ServiceAnswer answer = online.ask(u"demo", threeRequests());
    ASSERT_TRUE(failed(answer));
    const QString noRecords = QStringLiteral("the service answered a page without reply records");
    EXPECT_EQ(failures, (QStringList{noRecords, noRecords}));
    EXPECT_EQ(QString::fromStdString(answer.problem->text), noRecords);
}

// Nothing listens on the port, so every try fails to connect. Two retries give exactly two pauses,
// as no pause follows the last failure.
TEST(OnlineAddressService, NoConnectionIsGivenUpAfterTheRetries) {
    HeadlessDriver driver(quickRetries);
    std::vector<std::chrono::milliseconds> pauses;
    driver.onRetry([&](const QString& failure, std::chrono::milliseconds pause) {
        EXPECT_FALSE(failure.isEmpty());
        pauses.push_back(pause);
    });
    OnlineAddressService online(
        QUrl(QStringLiteral("http://127.0.0.1:%1/addr2015.php").arg(closedPort())), driver,
        fastTicks);
    const ServiceAnswer answer = online.ask(u"demo", threeRequests());
    ASSERT_TRUE(failed(answer));
    EXPECT_FALSE(answer.problem->text.empty());
    const std::vector<std::chrono::milliseconds> growing{std::chrono::milliseconds(10),
                                                         std::chrono::milliseconds(20)};
    EXPECT_EQ(pauses, growing);
}

// A driver that presses cancel at the first tick, as a user of the window may.
class CancellingDriver : public ExchangeDriver {
  public:
    void waitStarted(const WaitRule&, ExchangeControl&) override {}
    void waitChanged(const WaitRule& rule, ExchangeControl& control) override {
        // Waiting for the first tick means that the exchange is already under way when it is
        // cancelled. The check of closed() keeps later calls from cancelling a wait that is over.
        if (rule.ticks() >= 1 && !rule.closed()) control.cancel();
    }
    // Keeps whether the rule was closed when the wait ended, not merely that this call came.
    void waitEnded(const WaitRule& rule) override { ended = rule.closed(); }
    bool ended = false;
};

TEST(OnlineAddressService, ACancelInTheWindowEndsTheWaitWithoutFailure) {
    // The answer is held back for 2 s, far longer than the 5 ms to the first tick, so the cancel
    // comes before it.
    StandinProcess service = standin({QStringLiteral("--delay"), QStringLiteral("2000")});
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    CancellingDriver driver;
    OnlineAddressService online(addressUrl(service), driver, fastTicks);
    const ServiceAnswer answer = online.ask(u"demo", threeRequests());
    ASSERT_TRUE(cancelled(answer));
    // A cancel still sets a problem, with the code userInterrupt, but leaves its text empty: there
    // is no failure to report.
    EXPECT_TRUE(answer.problem->text.empty());
    EXPECT_TRUE(driver.ended);
}

TEST(OnlineAddressService, PartialRepliesAreResentUntilEveryRowIsAnswered) {
    StandinProcess service = standin({QStringLiteral("--max-records"), QStringLiteral("1")});
    ASSERT_TRUE(service.started()) << service.errors().toStdString();
    HeadlessDriver driver(quickRetries);
    OnlineAddressService online(addressUrl(service), driver, fastTicks);
    const BatchOutcome outcome = sendBatch(online, u"demo", threeRequests());
    // Each reply carries one record at most, so three rows take three exchanges. The answers are
    // gathered in the order of the requests, and no row is left over.
    EXPECT_EQ(outcome.exchanges, 3);
    EXPECT_TRUE(outcome.unansweredRows.empty());
    ASSERT_EQ(outcome.answers.size(), 3u);
    EXPECT_EQ(outcome.answers[0].row, 2);
    EXPECT_EQ(outcome.answers[0].postcode, u"06267");
    // Only the presence of a postcode is checked for the lot request, not its value.
    EXPECT_FALSE(outcome.answers[1].postcode.empty());
    EXPECT_EQ(outcome.answers[2].row, 4);
    EXPECT_EQ(outcome.answers[2].postcode, u"N");
}

}  // namespace
}  // namespace mailora::testing
