#include "app/dataDirectory.h"

#include <QDir>

#include "store/registry.h"

namespace mailora {
namespace {

QString withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

}  // namespace

QString appPathsLookup() {
    const QString key = QString::fromLatin1(appPathsKey);
    if (!regKeyExists(RegRoot::localMachine, key)) return {};
    const RegValue value = regReadValue(RegRoot::localMachine, key, QStringLiteral("Path"));
    return value.kind == RegValue::Kind::text ? value.text : QString();
}

QString userDataFolder(const QString& name) {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QLatin1Char('/') + name);
}

QString settleDataDirectory() {
    QString folder = qEnvironmentVariable("MAILORA_DATA_DIR").trimmed();
    if (folder.isEmpty()) folder = appPathsLookup().trimmed();
    if (folder.isEmpty()) folder = userDataFolder(QStringLiteral("Addrix"));
    return withoutTrailingSeparator(folder);
}

}  // namespace mailora
