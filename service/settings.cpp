#include "service/settings.h"

#include <QUrl>

namespace mailora {
namespace {

QString overridden(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable).trimmed();
    return value.isEmpty() ? fallback : value;
}

}  // namespace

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

Settings Settings::fromEnvironment() {
    const Settings base = defaults();
    Settings s;
    s.siteUrl = overridden("MAILORA_SITE_URL", base.siteUrl);
    QString shortForm = base.siteShortAddress;
    if (s.siteUrl != base.siteUrl) {
        const QUrl site(s.siteUrl);
        shortForm =
            site.host() + (site.port() > 0 ? QStringLiteral(":%1").arg(site.port()) : QString());
    }
    s.siteShortAddress = overridden("MAILORA_SITE_SHORT", shortForm);
    s.downloadUrl = overridden("MAILORA_DOWNLOAD_URL", base.downloadUrl);
    s.supportTelephone = overridden("MAILORA_SUPPORT_PHONE", base.supportTelephone);
    s.supportEmail = overridden("MAILORA_SUPPORT_EMAIL", base.supportEmail);
    s.diagnosticId = overridden("MAILORA_DIAGNOSTIC_ID", base.diagnosticId);
    return s;
}

}  // namespace mailora
