#pragma once
// The progress window's wait for one address request, without the window: 250 ms ticks grow the
// bar, a usable reply ends the wait, 59 s without one gives up, a navigation error fails it, and
// retry and cancel do what the window's buttons do. The window (or a headless driver) feeds it
// the events and shows what it says.

#include <QString>

namespace mailora {

class WaitRule {
  public:
    enum class State {
        notStarted,  // created; no request posted yet
        waiting,     // a request is outstanding and the timer runs
        replied,     // closed with a reply
        timedOut,    // no usable reply in time; retry or cancel
        failed,      // navigation error; retry or cancel
        cancelled,   // closed by cancel
    };

    static constexpr int tickMs = 250;
    static constexpr int barStep = 25;      // twips per tick
    static constexpr int fullBar = 5895;    // twips: the bar's full width, reached at the give-up
    static constexpr int minimumBar = 140;  // with the minimum display, a reply closes past this
    static constexpr const char16_t* waitingText = u"도로명 주소 검색중...";
    static constexpr const char16_t* openingText = u"도로명 주소 검색중... ";
    static constexpr const char16_t* timedOutText = u"검색실패. 다시 검색 하시겠습니까?";
    static constexpr const char16_t* networkText = u"검색실패. 인터넷 연결을 확인하시기 바랍니다.";
    static constexpr const char16_t* startResult = u"Start";
    static constexpr const char16_t* cancelResult = u"Cancel";

    // minimumDisplay keeps a reply waiting until the bar is past 140 twips (the sixth tick, 1.5 s);
    // without it a reply ends the wait at once.
    explicit WaitRule(bool minimumDisplay = false) : minimumDisplay_(minimumDisplay) {}

    // Activation and the retry button: clears the result, starts the ticks from an empty bar. The
    // caller posts the request.
    void start();
    // A page came back: a body holding "^" is the reply; any other page is ignored and the wait
    // goes on. A reply that comes after the wait has failed is kept but closes nothing.
    void pageArrived(const QString& body);
    // The post failed (no connection, HTTP error). Ignored before the first request.
    void navigationFailed();
    void tick();
    void cancel();

    State state() const { return state_; }
    bool timerRunning() const { return state_ == State::waiting; }
    bool closed() const { return state_ == State::replied || state_ == State::cancelled; }
    // Retry or cancel is what the user can do now; the retry button has the focus.
    bool awaitsDecision() const { return state_ == State::timedOut || state_ == State::failed; }
    // "Start", empty while waiting, the reply text, or "Cancel".
    const QString& result() const { return result_; }
    const QString& statusText() const { return status_; }
    int barWidth() const { return bar_; }
    // The bar picture's width: 0 while it keeps its drawn width, full after a navigation error.
    int pictureWidth() const { return picture_; }
    int ticks() const { return ticks_; }

  private:
    bool minimumDisplay_;
    State state_ = State::notStarted;
    QString result_ = QString::fromUtf16(startResult);
    QString status_ = QString::fromUtf16(openingText);
    int bar_ = 0;
    int picture_ = 0;
    int ticks_ = 0;
};

}  // namespace mailora
