#pragma once
// The login dialog without its window: the boxes filled from the remembered login, the OK button's
// handshake with every message of its outcome, cancel. The dialog shows what it says.

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "app/handshakeVerdict.h"
#include "app/programState.h"
#include "app/rememberedLogin.h"
#include "app/searchSession.h"
#include "base/prompter.h"
#include "service/handshake.h"
#include "service/handshakeMessages.h"
#include "service/settings.h"

namespace mailora {

struct LoginEntry {
    QString id;
    QString password;
    bool saveId = false;
    bool savePassword = false;
};

struct LoginStep {
    enum class Kind {
        emptyId,        // nothing sent; the focus goes to the id box
        emptyPassword,  // nothing sent; the focus goes to the password box
        refused,        // shown; the password box is cleared and the id box takes the focus
        stayOpen,       // the service could not be reached (shown); the dialog stays
        close,          // signed in (or consent refused): the dialog closes
        programEnds,  // upgrade chosen, or a notice that ends the program: shown, the program ends
    };
    Kind kind = Kind::stayOpen;
};

// What the flow does outside itself.
struct LoginHooks {
    std::function<void(const QUrl&)> openUrl;  // the user's browser
    std::function<void(bool on)> setTopmost;   // the main window
    std::function<void()> quitHost;            // before the program ends on a notice
};

class LoginFlow {
  public:
    const Settings& settings() const { return settings_; }

    LoginFlow(ProgramState& state, Prompter& prompter, const Settings& settings,
              LoginMemory& memory, LoginHooks hooks);

    // The dialog's activation: the remembered login for the boxes; RunState 0.
    RememberedLogin activate();
    // The OK button: runs the handshake (the event loop runs meanwhile) and shows its messages.
    LoginStep submit(const LoginEntry& entry);
    // The cancel button: ends a running handshake; RunState 9.
    void cancel();
    bool running() const { return session_.handshakeRunning(); }
    bool keyringAvailable() { return memory_.keyringAvailable(); }
    // The sign-up page in the user's browser.
    void openSignUp();

  private:
    LoginStep signedIn(const HandshakeVerdict& verdict, const LoginEntry& entry);

    ProgramState& state_;
    Prompter& prompter_;
    const Settings& settings_;
    LoginMemory& memory_;
    LoginHooks hooks_;
    SearchSession session_;
};

}  // namespace mailora
