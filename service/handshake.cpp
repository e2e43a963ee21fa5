/*
 * Carries out the handshake as one blocking call over asynchronous posts: run resets the state,
 * posts the form and waits in a local event loop until finish records the outcome and quits it. In
 * between, received judges each page and either posts again or finishes. A separate function then
 * turns the outcome and the user's consent into the next run state.
 */
#include "service/handshake.h"

namespace mailora {

Handshake::Handshake(Endpoints endpoints, std::chrono::milliseconds postTimeout,
                     int maxPagesWithoutReply)
    : endpoints_(std::move(endpoints)), maxPagesWithoutReply_(maxPagesWithoutReply) {
    poster_.setTimeout(postTimeout);
}

HandshakeOutcome Handshake::run(const HandshakeFields& fields, const LocalVersions& versions) {
    fields_ = fields;
    versions_ = versions;
    outcome_ = HandshakeOutcome{};
    // The version field doubles as retry state: retryMarker means a network failure may still go
    // to the fallback, fallbackMarker that it already has. A reply overwrites it with the real
    // version.
    outcome_.serviceVersion = QLatin1String(retryMarker);
    pagesWithoutReply_ = 0;
    done_ = false;
    waited_.start();
    post(endpoints_.login);
    // Quitting a loop that is not yet running has no effect, so entering it after finish would
    // wait forever.
    if (!done_) loop_.exec();
    // Cleared only now, since every repeated post builds its form from these fields again.
    fields_.password.clear();
    return outcome_;
}

void Handshake::cancel() {
    if (!done_) finish(HandshakeOutcome::Kind::cancelled);
}

void Handshake::post(const QUrl& url) {
    ++outcome_.posts;
    // Unlike outcome_.posts, this number is not reset by run: if run one sent post 1 and run two
    // sent post 2, a late answer to 1 is dropped.
    const int posted = ++postsSent_;
    fields_.time = currentTimeText();
    poster_.post(url, handshakeForm(fields_), [this, posted](const PostOutcome& outcome) {
        // Only the latest post counts; one still outstanding after its run is dropped, also
        // when a later run of this handshake has got as far.
        if (!done_ && posted == postsSent_) received(outcome);
    });
}

void Handshake::finish(HandshakeOutcome::Kind kind) {
    outcome_.kind = kind;
    done_ = true;
    loop_.quit();
}

void Handshake::received(const PostOutcome& page) {
    if (!page.completed) {
        // The retry rule: the web site first, then the download server, then give up.
        outcome_.failure = page.failure;
        // A later failure without an HTTP answer keeps the earlier status: 500, then no
        // connection, still reports 500.
        if (page.httpStatus != 0) outcome_.httpStatus = page.httpStatus;
        if (outcome_.serviceVersion == QLatin1String(retryMarker)) {
            outcome_.serviceVersion = QLatin1String(fallbackMarker);
            post(endpoints_.handshakeFallback);
        } else {
            // Each post had its own time-out: the wait the user had is both of them.
            outcome_.failure = QStringLiteral(
                                   "%1 (the web site and the download server both "
                                   "failed; %2 s in all)")
                                   .arg(page.failure)
                                   .arg(QString::number(waited_.elapsed() / 1000.0, 'f', 1));
            finish(HandshakeOutcome::Kind::networkFailure);
        }
        return;
    }
    const std::optional<HandshakeReply> reply = readHandshakeReply(page.title());
    if (!reply) {
        outcome_.failure =
            QStringLiteral("a page without a reply record: \"%1\"").arg(page.title());
        // With a limit of 2, the first and second such pages post again and the third ends the
        // run; an empty id ends it at the first.
        if (fields_.id.isEmpty() || ++pagesWithoutReply_ > maxPagesWithoutReply_) {
            finish(HandshakeOutcome::Kind::noReply);
        } else {
            post(endpoints_.handshakeFallback);
        }
        return;
    }
    // Drops the text left by an earlier failed attempt of this run.
    outcome_.failure.clear();
    outcome_.reply = *reply;
    outcome_.serviceVersion = reply->version;
    if (reply->refused()) {
        finish(HandshakeOutcome::Kind::refused);
        return;
    }
    outcome_.upgradeOffered =
        reply->version != versions_.programVersion && reply->version != versions_.reportedVersion;
    if (!reply->notice.isEmpty()) outcome_.noticeLines = noticeLines(reply->notice);
    outcome_.endsProgram = noticeEndsProgram(reply->notice);
    finish(HandshakeOutcome::Kind::accepted);
}

RunState runStateAfter(const HandshakeOutcome& outcome, ConsentAnswer consent, RunState before) {
    switch (outcome.kind) {
        case HandshakeOutcome::Kind::accepted:
            return consent == ConsentAnswer::yes ? RunState::signedIn : RunState::halted;
        case HandshakeOutcome::Kind::networkFailure:
        case HandshakeOutcome::Kind::cancelled:
            return RunState::halted;
        case HandshakeOutcome::Kind::refused:
        case HandshakeOutcome::Kind::noReply:
            return before;
    }
    return before;
}

}  // namespace mailora
