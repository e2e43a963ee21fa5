#pragma once
// What a handshake's outcome means to the user, read once for every front end (the desktop's
// login and mailora-fill): signed in or not, and each message as it is shown.

#include <optional>

#include "base/prompter.h"
#include "service/handshake.h"
#include "service/settings.h"

namespace mailora {

struct HandshakeVerdict {
    enum class Kind {
        signedIn,     // accepted; an upgrade offer and a notice may come with it
        refused,      // the id or the password was refused
        unreachable,  // no connection, an error status, or pages without a reply
        cancelled,    // the user ended the handshake; nothing is shown
    };
    Kind kind = Kind::cancelled;
    // refused and unreachable: why the sign-in failed, as the user is told.
    std::optional<Message> failure;
    // signedIn: the question whether to install the service's newer version (yes or no).
    std::optional<Message> upgrade;
    // signedIn: the service's notice, and whether the program ends once it is shown.
    std::optional<Message> notice;
    bool noticeEndsProgram = false;
};

// No connection at all is the network's fault; an error status or an unreadable page is the
// service's, and saying "check the internet connection" would send the user the wrong way.
HandshakeVerdict interpretHandshake(const HandshakeOutcome& outcome, const Settings& settings);

}  // namespace mailora
