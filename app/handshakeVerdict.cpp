/*
 * Translates the outcome of a handshake into a verdict with its message boxes ready to show. It
 * does no input or output and changes no state: the caller shows the boxes and acts on the kind.
 * Upgrade and notice are filled only for an accepted handshake, failure only for a refused or
 * unreachable one.
 */
#include "app/handshakeVerdict.h"

#include "app/appMessages.h"
#include "service/handshakeMessages.h"

namespace mailora {
namespace {

MessageText unreachableMessage(const HandshakeOutcome& outcome, const Settings& settings) {
    const int status = outcome.httpStatus;
    // A success status can still come with a failure, so 200 is reported as an unreadable reply,
    // as is noReply with any status. Otherwise 503 gives the service error with its number, and 0,
    // meaning no HTTP status, the network error.
    if (outcome.kind == HandshakeOutcome::Kind::noReply || (status >= 200 && status < 300))
        return unreadableReplyMessage(settings);
    if (status != 0) return serviceErrorMessage(status, settings);
    return networkErrorMessage();
}

}  // namespace

HandshakeVerdict interpretHandshake(const HandshakeOutcome& outcome, const Settings& settings) {
    using Kind = HandshakeVerdict::Kind;
    HandshakeVerdict verdict;
    switch (outcome.kind) {
        case HandshakeOutcome::Kind::accepted:
            verdict.kind = Kind::signedIn;
            // The upgrade question and the notice are independent, so one verdict can carry both.
            if (outcome.upgradeOffered)
                verdict.upgrade = messageOf(upgradeQuestion(outcome.serviceVersion, settings),
                                            MessageIcon::information, MessageButtons::yesNo);
            if (!outcome.noticeLines.isEmpty()) {
                verdict.notice = messageOf(noticeMessage(outcome.noticeLines, settings),
                                           MessageIcon::information);
                // Copied only along with a notice; without notice lines the verdict keeps its
                // default even if the outcome asks to end the program.
                verdict.noticeEndsProgram = outcome.endsProgram;
            }
            break;
        case HandshakeOutcome::Kind::refused:
            verdict.kind = Kind::refused;
            verdict.failure = messageOf(loginFailureMessage(settings), MessageIcon::critical);
            break;
        case HandshakeOutcome::Kind::networkFailure:
        case HandshakeOutcome::Kind::noReply:
            verdict.kind = Kind::unreachable;
            verdict.failure =
                messageOf(unreachableMessage(outcome, settings), MessageIcon::exclamation);
            break;
        case HandshakeOutcome::Kind::cancelled:
            // No message is attached, so the caller has to act on the kind alone.
            verdict.kind = Kind::cancelled;
            break;
    }
    return verdict;
}

}  // namespace mailora
