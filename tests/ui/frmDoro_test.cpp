/*
 * Checks the window that shows a wait for the address service and the progress of a whole run. A
 * real WaitRule holds the state of the wait, the test calls its ticks and replies itself, and the
 * window redraws only when it is told through waitStarted, waitChanged or waitEnded. The buttons
 * reach the rule through FakeControl, so after a click the test looks at the rule, or calls
 * waitChanged before it looks at the window. The run has its own bar and its own cancel request,
 * which outlast single waits.
 */
#include "ui/frmDoro.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "service/waitRule.h"
#include "tests/ui/findChild.h"

namespace mailora::testing {
namespace {

// Stands for the exchange: counts the buttons' effects on the wait.
struct FakeControl : ExchangeControl {
    // Held by reference: the rule must be declared before the control and outlive it.
    WaitRule& rule;
    int retries = 0;
    explicit FakeControl(WaitRule& r) : rule(r) {}
    // Starting the rule again resets the wait, but the window is not told; the test calls
    // waitChanged before it reads the bar.
    void retry() override {
        ++retries;
        rule.start();
    }
    void cancel() override { rule.cancel(); }
    QString lastFailure() const override { return {}; }
};

// The clock is the test's: each tick is fed to the rule and shown, as the 250 ms timer would.
void ticks(WaitRule& rule, ui::frmDoro& window, FakeControl& control, int n) {
    // The rule ticks first and the window is told afterwards, so the window shows the state the
    // tick produced.
    for (int i = 0; i < n; ++i) {
        rule.tick();
        window.waitChanged(rule, control);
    }
}

// The site address is set to a fixed value because the window takes it as its title.
Settings settings() {
    Settings s = Settings::defaults();
    s.siteUrl = QStringLiteral("http://127.0.0.1:8080");
    return s;
}

TEST(frmDoro, TheBarGrowsPerTickAndAReplyEndsTheWaitAtOnce) {
    ui::frmDoro window(settings());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("http://127.0.0.1:8080"));
    WaitRule rule;
    FakeControl control(rule);
    rule.start();
    window.waitStarted(rule, control);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(child<QPushButton>(window, "cmdRetry")->text(), QStringLiteral("다시검색"));
    EXPECT_EQ(child<QPushButton>(window, "cmdCancel")->text(), QStringLiteral("취  소"));
    EXPECT_FALSE(child<QPushButton>(window, "cmdRetry")->isEnabled());
    ticks(rule, window, control, 12);
    // The bar grows by 25 pixels in 15 ticks, in whole pixels: 12 ticks give 300 / 15 = 20.
    EXPECT_EQ(child<QFrame>(window, "Label2")->width(), 12 * 25 / 15);
    EXPECT_EQ(child<QLabel>(window, "Label1")->text(), QStringLiteral("도로명 주소 검색중..."));

    // A reply on the first tick closes the wait without the 1.5 s minimum.
    WaitRule quick;
    FakeControl quickControl(quick);
    quick.start();
    window.waitStarted(quick, quickControl);
    // The reply comes before any tick, so the rule has to close by itself with its count still at
    // 0.
    quick.pageArrived(QStringLiteral("2|100-011|^"));
    EXPECT_TRUE(quick.closed());
    EXPECT_EQ(quick.ticks(), 0);
}

TEST(frmDoro, OneWindowServesTheBatchesOfARun) {
    ui::frmDoro window(settings());
    for (int batch = 0; batch < 3; ++batch) {
        WaitRule rule;
        FakeControl control(rule);
        rule.start();
        window.waitStarted(rule, control);
        // The native window's id is taken during the wait and compared after it ends: the same id
        // means the window was kept, not closed and made anew.
        const WId id = window.winId();
        rule.pageArrived(QStringLiteral("2|100-011|^"));
        window.waitChanged(rule, control);
        window.waitEnded(rule);
        EXPECT_TRUE(window.isVisible()) << "batch " << batch;
        EXPECT_EQ(window.winId(), id);
    }
    // Ending a wait leaves the window open for the next batch; only the end of the pass hides it.
    window.finishPass();
    EXPECT_FALSE(window.isVisible());
}

TEST(frmDoro, FiftyNineSecondsWithoutAReplyOfferRetryAndCancel) {
    ui::frmDoro window(settings());
    WaitRule rule;
    FakeControl control(rule);
    rule.start();
    window.waitStarted(rule, control);
    // 235 ticks of 250 ms are 58.75 s, one tick short of the limit, so retry must still be
    // disabled.
    ticks(rule, window, control, 235);
    EXPECT_FALSE(child<QPushButton>(window, "cmdRetry")->isEnabled());
    ticks(rule, window, control, 1);  // the 236th tick: 59 s
    EXPECT_TRUE(rule.awaitsDecision());
    EXPECT_EQ(child<QLabel>(window, "Label1")->text(),
              QStringLiteral("검색실패. 다시 검색 하시겠습니까?"));
    EXPECT_TRUE(child<QPushButton>(window, "cmdRetry")->isEnabled());
    EXPECT_EQ(child<QFrame>(window, "Label2")->width(), ui::frmDoro::barPixels(WaitRule::fullBar));

    // The click reaches the rule through the control. The rule has started over, so the next
    // waitChanged shows an empty bar and disables retry again.
    QTest::mouseClick(child<QPushButton>(window, "cmdRetry"), Qt::LeftButton);
    EXPECT_EQ(control.retries, 1);
    window.waitChanged(rule, control);
    EXPECT_EQ(child<QFrame>(window, "Label2")->width(), 0);
    EXPECT_FALSE(child<QPushButton>(window, "cmdRetry")->isEnabled());

    QTest::mouseClick(child<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(rule.state(), WaitRule::State::cancelled);
    EXPECT_EQ(rule.result(), QStringLiteral("Cancel"));
}

TEST(frmDoro, ANetworkErrorSaysSoAndFillsTheBar) {
    ui::frmDoro window(settings());
    WaitRule rule;
    FakeControl control(rule);
    rule.start();
    window.waitStarted(rule, control);
    ticks(rule, window, control, 3);
    // The failure comes after 3 ticks, far below the limit, yet the bar is full and retry is
    // offered at once.
    rule.navigationFailed();
    window.waitChanged(rule, control);
    EXPECT_EQ(child<QLabel>(window, "Label1")->text(),
              QStringLiteral("검색실패. 인터넷 연결을 확인하시기 바랍니다."));
    EXPECT_EQ(child<QFrame>(window, "Label2")->width(), ui::frmDoro::barPixels(WaitRule::fullBar));
    EXPECT_TRUE(child<QPushButton>(window, "cmdRetry")->isEnabled());
}

TEST(frmDoro, TheRunsBarStandsBesideTheWaitBarAndCancelStopsTheRun) {
    ui::frmDoro window(settings());
    window.startRun();
    EXPECT_FALSE(window.isVisible());
    // Row 1 is not counted on either side: row 5001 means 5,000 rows done, and an end row of 10001
    // means 10,000 in all, so the bar stands at 50.
    window.showRun({.row = 5001, .lastEndRow = 10001, .pass = 1, .batchesSent = 12});
    EXPECT_TRUE(window.isVisible());
    auto* bar = child<QProgressBar>(window, "runBar");
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(child<QLabel>(window, "runText")->text(),
              QStringLiteral("1차 검색  5,000 / 10,000행 · 주소 서비스 12묶음"));
    // Side by side: the run's bar left of the wait's, on one line.
    const QWidget* wait = child<QFrame>(window, "Label2")->parentWidget();
    EXPECT_LT(bar->geometry().right(), wait->geometry().left());
    EXPECT_EQ(bar->geometry().center().y(), wait->geometry().center().y());
    EXPECT_TRUE(child<QPushButton>(window, "cmdCancel")->isEnabled());
    EXPECT_FALSE(window.runCancelRequested());

    // Between batches there is no wait to cancel: the run is asked to stop.
    QTest::mouseClick(child<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
    EXPECT_TRUE(window.runCancelRequested());
    // A new run starts without the cancel request of the one before; otherwise it would stop at
    // once.
    window.startRun();
    EXPECT_FALSE(window.runCancelRequested());

    // During a wait the cancel ends the wait and the run alike.
    WaitRule rule;
    FakeControl control(rule);
    rule.start();
    window.waitStarted(rule, control);
    // With a wait under way one click has two effects: the rule is cancelled, and the request to
    // stop the run is set.
    QTest::mouseClick(child<QPushButton>(window, "cmdCancel"), Qt::LeftButton);
    EXPECT_EQ(rule.state(), WaitRule::State::cancelled);
    EXPECT_TRUE(window.runCancelRequested());
    window.finishPass();
    EXPECT_FALSE(window.isVisible());
}

// A window placed at the screen's right edge stays on the screen when a longer text widens it.
TEST(frmDoro, AWindowWidenedByItsTextStaysOnTheScreen) {
    ui::frmDoro window(settings());
    window.startRun();
    window.showRun({.row = 2, .lastEndRow = 100, .pass = 1, .batchesSent = 0});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    // QRect::right() is the last pixel inside, hence the + 1: with an area of 0 to 1919 and a
    // frame 400 wide, x is 1520 and the frame ends on 1919.
    window.move(area.right() + 1 - window.frameGeometry().width(), area.top() + 20);
    auto* status = child<QLabel>(window, "Label1");
    status->setText(QString(60, QChar(u'가')));
    // The new text changes the layout through posted events; without handling them here the old
    // geometry would be measured.
    QApplication::processEvents();
    EXPECT_GT(window.width(), 0);
    EXPECT_LE(window.frameGeometry().right(), area.right());
    EXPECT_GE(window.frameGeometry().left(), area.left());
}

}  // namespace
}  // namespace mailora::testing
