/*
 * Checks the rule that decides how long a window waits for a reply, without a window or a real
 * timer. Each case is a list of events that play feeds to a fresh WaitRule, after which its state,
 * texts and widths are compared. Ticks are plain calls, so a wait of nearly a minute runs at once.
 */
#include "service/waitRule.h"

#include <gtest/gtest.h>

#include <vector>

namespace mailora::testing {
namespace {

using State = WaitRule::State;

// One thing that happens to the window: its start or retry, ticks, a page, a navigation error,
// the cancel button.
struct Event {
    enum Kind { start, ticks, page, navigationError, cancel } kind;
    // Used by ticks alone, as body is by page; the other events ignore both.
    int count = 0;
    const char16_t* body = u"";
};

Event ticks(int n) {
    return {Event::ticks, n};
}
Event page(const char16_t* body) {
    return {Event::page, 0, body};
}
constexpr Event start{Event::start};
constexpr Event error{Event::navigationError};
constexpr Event cancel{Event::cancel};

// Passes on every event whatever state the rule is in, so a case can show that late ticks, pages
// or errors change nothing.
void play(WaitRule& rule, const std::vector<Event>& events) {
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::start:
                rule.start();
                break;
            case Event::ticks:
                for (int i = 0; i < e.count; ++i) rule.tick();
                break;
            case Event::page:
                rule.pageArrived(QString::fromUtf16(e.body));
                break;
            case Event::navigationError:
                rule.navigationFailed();
                break;
            case Event::cancel:
                rule.cancel();
                break;
        }
    }
}

struct Case {
    const char* what;
    // Makes a reply wait for the sixth tick after the start instead of closing the window when it
    // arrives.
    bool minimumDisplay;
    std::vector<Event> events;
    State state;
    const char16_t* result;
    const char16_t* status;
    // Grows by 25 with each tick that counts: 3 ticks give 75 and 236 give 5900, where it stays
    // after the give-up.
    int bar;
    // Stays 0 until a navigation error sets it to fullBar, and a retry does not reset it.
    int picture = 0;
};

// A tick count starts over with each start: after 236 ticks, a retry and 2 more, the bar is 50 and
// not 5950. With the minimum display, a page after the first tick and 4 more ticks makes five, so
// the rule still waits, though the result already holds the reply; one more tick closes. The
// opening text stays until the first tick, which is why a reply or a cancel before it leaves that
// text in place.
const Case cases[] = {
    {"created", false, {}, State::notStarted, WaitRule::startResult, WaitRule::openingText, 0},
    {"a navigation error before the first request is ignored",
     false,
     {error},
     State::notStarted,
     WaitRule::startResult,
     WaitRule::openingText,
     0},
    {"waiting", false, {start, ticks(3)}, State::waiting, u"", WaitRule::waitingText, 75},
    {"a reply ends the wait at once",
     false,
     {start, ticks(1), page(u"12|03700^")},
     State::replied,
     u"12|03700^",
     WaitRule::waitingText,
     25},
    {"a reply before the first tick ends the wait too",
     false,
     {start, page(u"12|03700^")},
     State::replied,
     u"12|03700^",
     WaitRule::openingText,
     0},
    {"with the minimum display a reply waits for the sixth tick",
     true,
     {start, ticks(1), page(u"12|03700^"), ticks(4)},
     State::waiting,
     u"12|03700^",
     WaitRule::waitingText,
     125},
    {"with the minimum display the sixth tick closes",
     true,
     {start, ticks(1), page(u"12|03700^"), ticks(5)},
     State::replied,
     u"12|03700^",
     WaitRule::waitingText,
     150},
    {"a page without records is ignored",
     false,
     {start, ticks(2), page(u"Searching")},
     State::waiting,
     u"",
     WaitRule::waitingText,
     50},
    {"the 235th tick still waits",
     false,
     {start, ticks(235)},
     State::waiting,
     u"",
     WaitRule::waitingText,
     5875},
    {"the 236th tick gives up",
     false,
     {start, ticks(236)},
     State::timedOut,
     u"",
     WaitRule::timedOutText,
     5900},
    {"ticks after the give-up change nothing",
     false,
     {start, ticks(240)},
     State::timedOut,
     u"",
     WaitRule::timedOutText,
     5900},
    {"a reply after the give-up is kept but closes nothing",
     false,
     {start, ticks(236), page(u"12|03700^"), ticks(3)},
     State::timedOut,
     u"12|03700^",
     WaitRule::timedOutText,
     5900},
    {"retry clears the kept reply and waits again",
     false,
     {start, ticks(236), page(u"12|03700^"), start, ticks(2)},
     State::waiting,
     u"",
     WaitRule::waitingText,
     50},
    {"a navigation error stops the ticks",
     false,
     {start, ticks(4), error, ticks(3)},
     State::failed,
     u"",
     WaitRule::networkText,
     100,
     WaitRule::fullBar},
    {"retry after a navigation error waits again",
     false,
     {start, ticks(4), error, start, ticks(1)},
     State::waiting,
     u"",
     WaitRule::waitingText,
     25,
     WaitRule::fullBar},
    {"cancel while waiting",
     false,
     {start, ticks(2), cancel},
     State::cancelled,
     WaitRule::cancelResult,
     WaitRule::waitingText,
     50},
    {"cancel after the give-up",
     false,
     {start, ticks(236), cancel},
     State::cancelled,
     WaitRule::cancelResult,
     WaitRule::timedOutText,
     5900},
    {"cancel after a navigation error",
     false,
     {start, error, cancel},
     State::cancelled,
     WaitRule::cancelResult,
     WaitRule::networkText,
     0,
     WaitRule::fullBar},
    {"a reply after cancel changes nothing",
     false,
     {start, cancel, page(u"12|03700^")},
     State::cancelled,
     WaitRule::cancelResult,
     WaitRule::openingText,
     0},
};

TEST(WaitRule, FollowsTheWindowsEvents) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaitRule rule(c.minimumDisplay);
        play(rule, c.events);
        EXPECT_EQ(rule.state(), c.state);
        EXPECT_EQ(rule.result(), QString::fromUtf16(c.result));
        EXPECT_EQ(rule.statusText(), QString::fromUtf16(c.status));
        EXPECT_EQ(rule.barWidth(), c.bar);
        EXPECT_EQ(rule.pictureWidth(), c.picture);
        // The timer has to run in the waiting state and in no other; a timer left on would keep
        // ticking a window that has already ended its wait.
        EXPECT_EQ(rule.timerRunning(), c.state == State::waiting);
    }
}

TEST(WaitRule, GivesUpAfterFiftyNineSecondsOfTicks) {
    WaitRule rule;
    rule.start();
    int elapsedMs = 0;
    // The loop ends only because the rule stops its own timer. No page arrives, so the give-up is
    // the one way out: 236 ticks of 250 ms make 59,000 ms.
    while (rule.timerRunning()) {
        rule.tick();
        elapsedMs += WaitRule::tickMs;
    }
    EXPECT_EQ(elapsedMs, 59000);
    // After giving up the rule does not close by itself; it stays open to a retry or a cancel,
    // both of which the cases above play.
    EXPECT_TRUE(rule.awaitsDecision());
}

}  // namespace
}  // namespace mailora::testing
