/*
 * Builds the window caption and fills a new run's state from the environment.
 */
#include "app/programState.h"

namespace mailora {

QString ProgramState::caption() const {
    QString version = programVersion;
    // Trims a local copy, so the handshake still gets programVersion with its "v".
    if (version.startsWith(QLatin1Char('v'))) version.remove(0, 1);
    return QStringLiteral("Mailora ") + version + QStringLiteral(" — ") + hostLabel;
}

ProgramState ProgramState::of(const Environment& environment) {
    ProgramState state;
    state.hostLabel = environment.hostLabel();
    state.programVersion = environment.programVersion();
    state.reportedVersion = environment.programVersion();
    state.osVersionText = environment.osVersionText();
    return state;
}

}  // namespace mailora
