/*
 * Turns a press of the login dialog's OK button into a handshake, the message boxes of its outcome
 * and a LoginStep for the dialog. submit checks the entry and runs the handshake through its own
 * SearchSession; signedIn finishes an accepted one. What outlasts the dialog is the shared
 * ProgramState: MainCommands::search goes on when it finds signedIn there and stops on halted.
 */
#include "app/loginFlow.h"

#include "app/appMessages.h"
#include "app/handshakeVerdict.h"
#include "service/endpoints.h"
#include "service/handshakeMessages.h"
#include "service/serviceForms.h"

namespace mailora {

// The session gets empty hooks because it serves only the handshake here; an online search through
// it would have neither fetcher nor driver.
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
    state_.runState = RunState::notSignedIn;
    return login;
}

LoginStep LoginFlow::submit(const LoginEntry& entry) {
    if (entry.id.isEmpty()) return {LoginStep::Kind::emptyId};
    if (entry.password.isEmpty()) return {LoginStep::Kind::emptyPassword};
    // The event loop runs during a handshake, so OK can be pressed again; a second handshake would
    // overwrite the session's pointer to the first.
    if (running()) return {LoginStep::Kind::stayOpen};

    const HandshakeVerdict verdict =
        interpretHandshake(session_.handshake(entry.id, entry.password), settings_);
    switch (verdict.kind) {
        case HandshakeVerdict::Kind::signedIn:
            return signedIn(verdict, entry);
        case HandshakeVerdict::Kind::refused:
            prompter_.ask(*verdict.failure);
            return {LoginStep::Kind::refused};
        case HandshakeVerdict::Kind::unreachable:
            prompter_.ask(*verdict.failure);
            // The dialog stays open, so a later accepted try replaces halted with signedIn.
            state_.runState = RunState::halted;
            return {LoginStep::Kind::stayOpen};
        case HandshakeVerdict::Kind::cancelled:
            break;
    }
    state_.runState = RunState::halted;
    return {LoginStep::Kind::close};
}

LoginStep LoginFlow::signedIn(const HandshakeVerdict& verdict, const LoginEntry& entry) {
    // Choosing the upgrade returns before the login is saved and before the run state becomes
    // signedIn.
    if (verdict.upgrade && prompter_.ask(*verdict.upgrade) == MessageAnswer::yes) {
        prompter_.ask(messageOf(installAdvice(settings_), MessageIcon::exclamation));
        if (hooks_.openUrl) hooks_.openUrl(Endpoints::of(settings_).upgradePage);
        return {LoginStep::Kind::programEnds};
    }
    memory_.save(entry.id, entry.password, entry.saveId, entry.savePassword);
    state_.runState = RunState::signedIn;
    if (hooks_.setTopmost) hooks_.setTopmost(true);
    if (verdict.notice) {
        prompter_.ask(*verdict.notice);
        if (verdict.noticeEndsProgram) {
            if (hooks_.quitHost) hooks_.quitHost();
            return {LoginStep::Kind::programEnds};
        }
    }
    if (consentNeeded(state_.consentAnswer)) {
        const MessageAnswer answer = prompter_.ask(consentMessage(settings_, state_.layout));
        state_.consentAnswer =
            answer == MessageAnswer::yes ? ConsentAnswer::yes : ConsentAnswer::no;
        // A refusal closes the dialog just as consent does; the caller can tell them apart only by
        // the run state.
        if (state_.consentAnswer == ConsentAnswer::no) state_.runState = RunState::halted;
    }
    return {LoginStep::Kind::close};
}

void LoginFlow::cancel() {
    session_.cancel();
    state_.runState = RunState::halted;
}

void LoginFlow::openSignUp() {
    if (hooks_.openUrl) hooks_.openUrl(Endpoints::of(settings_).signUpPage);
}

}  // namespace mailora
