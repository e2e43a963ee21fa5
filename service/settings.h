#pragma once
// Settings of this installation: where the maker's service lives and whom users call for help.
// Each has a compiled-in default that the program's environment may override.

#include <QString>

namespace mailora {

struct Settings {
    QString siteUrl;           // MAILORA_SITE_URL: the web site, base of its endpoints
    QString siteShortAddress;  // MAILORA_SITE_SHORT: the site as shown in messages
    QString downloadUrl;       // MAILORA_DOWNLOAD_URL: the data download server
    QString supportTelephone;  // MAILORA_SUPPORT_PHONE
    QString supportEmail;      // MAILORA_SUPPORT_EMAIL
    QString diagnosticId;      // MAILORA_DIAGNOSTIC_ID: empty turns the diagnostics off

    // The compiled-in defaults; the program's environment overrides them (app/environment.h).
    static Settings defaults();
};

}  // namespace mailora
