/*
 * Drives one login from the remembered entry to a LoginStep that tells the dialog what to do next.
 * activate() loads the boxes, submit() runs the handshake and shows the messages of its outcome,
 * and accepted() handles what follows a successful one. The result is also left in the shared
 * ProgramState, whose runState tells other code whether work may go on. The event loop runs during
 * the handshake, so cancel() or a second submit() can arrive while the first is still waiting.
 */
#include "app/loginFlow.h"

#include "app/appMessages.h"
#include "service/endpoints.h"
#include "service/handshakeMessages.h"
#include "service/serviceForms.h"

namespace mailora {

// The state, prompter, settings and memory are held by reference and must outlive the flow. The
// session gets no hooks, as it serves here for the handshake alone.
LoginFlow::LoginFlow(ProgramState& state, Prompter& prompter, const Settings& settings,
                     LoginMemory& memory, LoginHooks hooks)
    : state_(state),
      prompter_(prompter),
      settings_(settings),
      memory_(memory),
      hooks_(std::move(hooks)),
      session_(state, settings, {}) {}

RememberedLogin LoginFlow::activate() {
    RememberedLogin login = memory_.load();
    state_.accountId = login.id;
    state_.accountPassword = login.password;
    state_.runState = RunState::notSignedIn;
    return login;
}

LoginStep LoginFlow::submit(const LoginEntry& entry) {
    // The id is tested first, so two empty boxes report emptyId. Neither return touches the state.
    if (entry.id.isEmpty()) return {LoginStep::Kind::emptyId};
    if (entry.password.isEmpty()) return {LoginStep::Kind::emptyPassword};
    // A second press of OK during a running handshake ends here, before it can overwrite the
    // password in the state.
    if (running()) return {LoginStep::Kind::stayOpen};
    state_.appReady = 1;
    state_.accountPassword = entry.password;

    const HandshakeOutcome outcome = session_.handshake(entry.id, entry.password);
    switch (outcome.kind) {
        case HandshakeOutcome::Kind::accepted:
            return accepted(outcome, entry);
        case HandshakeOutcome::Kind::refused:
            // runState is left alone after a refusal, so the user can correct the entry and submit
            // again.
            prompter_.ask(messageOf(loginFailureMessage(settings_), MessageIcon::critical));
            return {LoginStep::Kind::refused};
        case HandshakeOutcome::Kind::networkFailure:
        case HandshakeOutcome::Kind::noReply:
            prompter_.ask(messageOf(unreachableMessage(outcome), MessageIcon::exclamation));
            // The state is marked halted although the dialog stays open; a later accepted attempt
            // replaces it with signedIn.
            state_.appReady = 0;
            state_.runState = RunState::halted;
            return {LoginStep::Kind::stayOpen};
        case HandshakeOutcome::Kind::cancelled:
            break;
    }
    state_.runState = RunState::halted;
    return {LoginStep::Kind::close};
}

// No connection at all is the network's fault; an error status or an unreadable page is the
// service's, and saying "check the internet connection" would send the user the wrong way.
MessageText LoginFlow::unreachableMessage(const HandshakeOutcome& outcome) const {
    // Examples: a networkFailure with status 0 is a network error, with 503 a service error, and
    // with 200 an unreadable reply. noReply counts as unreadable whatever its status.
    const int status = outcome.httpStatus;
    if (outcome.kind == HandshakeOutcome::Kind::noReply || (status >= 200 && status < 300))
        return unreadableReplyMessage(settings_);
    if (status != 0) return serviceErrorMessage(status, settings_);
    return networkErrorMessage();
}

LoginStep LoginFlow::accepted(const HandshakeOutcome& outcome, const LoginEntry& entry) {
    const Endpoints endpoints = Endpoints::of(settings_);
    // The upgrade question comes before anything is saved or marked as signed in, so choosing the
    // upgrade leaves the remembered login and runState as they were.
    if (outcome.upgradeOffered) {
        const MessageAnswer answer =
            prompter_.ask(messageOf(upgradeQuestion(outcome.serviceVersion, settings_),
                                    MessageIcon::information, MessageButtons::yesNo));
        if (answer == MessageAnswer::yes) {
            prompter_.ask(messageOf(installAdvice(settings_), MessageIcon::exclamation));
            if (hooks_.openUrl) hooks_.openUrl(endpoints.upgradePage);
            return {LoginStep::Kind::programEnds};
        }
    }
    memory_.save(entry.id, entry.password, entry.saveId, entry.savePassword);
    state_.runState = RunState::signedIn;
    if (hooks_.setTopmost) hooks_.setTopmost(true);
    if (!outcome.noticeLines.isEmpty()) {
        prompter_.ask(
            messageOf(noticeMessage(outcome.noticeLines, settings_), MessageIcon::information));
        // A notice that ends the program returns before the consent question, though the login has
        // already been saved by then.
        if (outcome.endsProgram) {
            if (hooks_.quitHost) hooks_.quitHost();
            return {LoginStep::Kind::programEnds};
        }
    }
    if (consentNeeded(state_.consentAnswer)) {
        const MessageAnswer answer = prompter_.ask(consentMessage(settings_, state_.layout));
        // Any answer other than yes is stored as no. The dialog closes either way; the refusal
        // shows only in runState, which becomes halted.
        state_.consentAnswer =
            answer == MessageAnswer::yes ? ConsentAnswer::yes : ConsentAnswer::no;
        if (state_.consentAnswer == ConsentAnswer::no) state_.runState = RunState::halted;
    }
    return {LoginStep::Kind::close};
}

void LoginFlow::cancel() {
    session_.cancel();
    // Set here as well as in submit(), because with no handshake running there is no submit() left
    // to do it.
    state_.runState = RunState::halted;
}

void LoginFlow::openSignUp() {
    if (hooks_.openUrl) hooks_.openUrl(Endpoints::of(settings_).signUpPage);
}

}  // namespace mailora
