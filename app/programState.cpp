/*
 * Builds the texts a run shows and reports about itself: the caption, and a system text such as
 * "Linux 6.1". An environment supplies the identity fields of a fresh state, while the remaining
 * fields keep their defaults.
 */
#include "app/programState.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace mailora {

QString ProgramState::caption() const {
    QString version = programVersion;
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

QString osVersionTextOf(const QString& kernelType, const QString& kernelVersion) {
    QString type = kernelType;
    // An empty type has no first letter to raise, hence the test before indexing.
    if (!type.isEmpty()) type[0] = type[0].toUpper();
    static const QRegularExpression majorMinor(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = majorMinor.match(kernelVersion);
    if (!m.hasMatch()) return type;
    // A version without a second number gets a zero: "linux" with "6" gives "Linux 6.0", while
    // "6.1.55" gives "Linux 6.1" because the pattern is anchored at the start alone.
    const QString minor = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    return type + QLatin1Char(' ') + m.captured(1) + QLatin1Char('.') + minor;
}

QString systemOsVersionText() {
    return osVersionTextOf(QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

}  // namespace mailora
