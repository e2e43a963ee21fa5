/*
 * Builds the settings a run starts from and returns them by value, so a caller can override fields
 * in its own copy without changing these defaults.
 */
#include "service/settings.h"

namespace mailora {
Settings Settings::defaults() {
    return Settings{
        .siteUrl = QStringLiteral("http://www.mailora.example"),
        .siteShortAddress = QStringLiteral("www.mailora.example"),
        .downloadUrl = QStringLiteral("http://data.mailora.example"),
        .supportTelephone = QStringLiteral("02-000-0000"),
        .supportEmail = QStringLiteral("help@mailora.example"),
        .diagnosticId = QString(),
    };
}

}  // namespace mailora
