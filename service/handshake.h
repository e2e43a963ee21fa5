#pragma once
// The service handshake without its dialog: posts the login form to the web site, falls back to
// the download server, reads the reply from the returned page's title, and hands back what the
// caller shows and decides. The password goes into the form only; nothing here logs.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <chrono>

#include "service/endpoints.h"
#include "service/formPost.h"
#include "service/handshakeReply.h"
#include "service/serviceForms.h"

namespace mailora {

struct HandshakeOutcome {
    enum class Kind {
        accepted,        // signed in
        refused,         // status "NO": the id or the password was refused
        networkFailure,  // the web site and then the download server failed
        noReply,         // pages without a reply record only (or none to retry with)
        cancelled,       // cancel() was called while the handshake ran
    };
    Kind kind = Kind::noReply;
    HandshakeReply reply;         // accepted and refused
    bool upgradeOffered = false;  // accepted: the version equals neither local version text
    QStringList noticeLines;      // accepted: the notice's lines, empty without a notice
    bool endsProgram = false;     // accepted: the notice ends the program once shown
    // "inetRetry" or "inetFalse" until a reply came, then the reply's version.
    QString serviceVersion;
    QString failure;  // networkFailure and noReply: what the last post or page said
    // networkFailure: the last HTTP status a server answered with (500, or 2xx for a page the
    // reader refused); 0 when no server answered at all.
    int httpStatus = 0;
    int posts = 0;
};

// The local version texts a reply's version is compared with.
struct LocalVersions {
    QString programVersion;
    QString reportedVersion;
};

class Handshake {
  public:
    static constexpr const char* retryMarker = "inetRetry";
    static constexpr const char* fallbackMarker = "inetFalse";

    // maxPagesWithoutReply bounds how often a page without a reply record sends the form again.
    explicit Handshake(Endpoints endpoints,
                       std::chrono::milliseconds postTimeout = std::chrono::milliseconds(60000),
                       int maxPagesWithoutReply = 5);

    // Runs the handshake to its outcome; the event loop runs meanwhile.
    HandshakeOutcome run(const HandshakeFields& fields, const LocalVersions& versions);
    // Ends a running handshake (the login dialog's cancel), from the event loop.
    void cancel();

  private:
    void post(const QUrl& url);
    void finish(HandshakeOutcome::Kind kind);
    void received(const PostOutcome& outcome);

    Endpoints endpoints_;
    int maxPagesWithoutReply_;
    HandshakeFields fields_;
    LocalVersions versions_;
    HandshakeOutcome outcome_;
    int pagesWithoutReply_ = 0;
    int postsSent_ = 0;  // over every run, so that a post of an earlier run is never taken
    bool done_ = false;
    QEventLoop loop_;
    // Last, so that its outstanding posts end before the state they report to.
    FormPost poster_;
    QElapsedTimer waited_;  // since the run began: a failure after both posts tells it
};

// The program's sign-in state. The numbers are those the program has always kept.
enum class RunState : int {
    notSignedIn = 0,
    signedIn = 1,
    halted = 9,  // login cancelled, the service unreachable, or consent refused
};

// The answer to the consent question: the message box's numbers for yes and no.
enum class ConsentAnswer : int { notAsked = 0, yes = 6, no = 7 };

// RunState after a handshake: signed in with consent given (now or before), halted after a
// network failure, a refused consent or a cancelled login, unchanged after a refused login or no
// reply.
RunState runStateAfter(const HandshakeOutcome& outcome, ConsentAnswer consent, RunState before);

// The consent question is asked until it has once been answered yes.
inline bool consentNeeded(ConsentAnswer consent) {
    return consent != ConsentAnswer::yes;
}

}  // namespace mailora
