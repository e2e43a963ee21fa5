#pragma once
// The values of one program run that the main window, the login, the handshake and the commands
// share: version texts, the operating-system text, the data directory, the run state, what the
// last handshake reported and the account of this session.

#include <QString>

#include "app/environment.h"
#include "service/handshake.h"
#include "sheet/sheetLayout.h"

namespace mailora {

struct ProgramState {
    QString hostLabel = hostLabelText();
    QString programVersion = programVersionText();
    QString reportedVersion = programVersionText();
    QString osVersionText;
    QString dataDirectory;  // without a trailing separator
    RunState runState = RunState::notSignedIn;
    QString serviceDataDate;
    ConsentAnswer consentAnswer = ConsentAnswer::notAsked;
    QString accountId;
    // The list's sheet and columns: the template's, or those of the workbook given.
    SheetLayout layout;

    // "Mailora", the version without its "v", a dash and the host label: "Mailora 8.1 —
    // LibreOffice Calc".
    QString caption() const;

    // A run's state with the identity the environment gives: host label, version, OS text.
    static ProgramState of(const Environment& environment);
};

}  // namespace mailora
