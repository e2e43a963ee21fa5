/*
 * Joins two configured bases, the web site's and the download server's, with fixed paths into the
 * full set of service addresses.
 */
#include "service/endpoints.h"

namespace mailora {
namespace {

// A base written with or without a trailing "/" gives the same addresses.
QUrl join(QString base, const char* path) {
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    // Each path brings its own "/": the base "host//" is cut to "host" and gives "host/pass.htm".
    return QUrl(base + QLatin1String(path));
}

}  // namespace

Endpoints Endpoints::of(const Settings& settings) {
    Endpoints e;
    e.login = join(settings.siteUrl, loginPath);
    e.handshakeFallback = join(settings.downloadUrl, handshakeFallbackPath);
    e.addressService = join(settings.siteUrl, addressServicePath);
    e.indexDownload = join(settings.downloadUrl, indexDownloadPath);
    e.bookDownload = join(settings.downloadUrl, bookDownloadPath);
    e.startPage = join(settings.siteUrl, "/");
    e.signUpPage = join(settings.siteUrl, signUpPagePath);
    e.upgradePage = join(settings.siteUrl, upgradePagePath);
    return e;
}

}  // namespace mailora
