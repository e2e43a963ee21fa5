/*
 * Looks up one value in the settings store's local-machine root and treats a missing key or a
 * value that is not text as an empty answer.
 */
#include "app/dataDirectory.h"

#include "store/registry.h"

namespace mailora {
QString appPathsLookup() {
    const QString key = QString::fromLatin1(appPathsKey);
    if (!regKeyExists(RegRoot::localMachine, key)) return {};
    const RegValue value = regReadValue(RegRoot::localMachine, key, QStringLiteral("Path"));
    return value.kind == RegValue::Kind::text ? value.text : QString();
}

}  // namespace mailora
