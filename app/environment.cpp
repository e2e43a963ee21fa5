/*
 * Works out the settings and paths of one run from environment variables and the executable's
 * folder. Environment::of computes everything that does not depend on later arguments and keeps
 * the variable reader, because the folder and site methods consult it again when called. ofProcess
 * feeds it the real process variables and then points the settings store at the chosen folder.
 * That has to happen before dataFolder is asked, since its third choice is a folder registered in
 * the store.
 */
#include "app/environment.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include "app/dataDirectory.h"
#include "app/roadTable.h"
#include "store/registry.h"

namespace mailora {
namespace {

QString withoutTrailingSeparator(QString path) {
    // The size check keeps a lone "/" from becoming empty; "/data//" is cut to "/data".
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

bool holdsBook(const QString& folder) {
    return QFileInfo(QDir(folder).filePath(QStringLiteral("Addrix.txt"))).isFile();
}

// share/mailora beside the executable's bin/, when the program is installed.
QString installedShare(const QString& programDirectory) {
    return QDir::cleanPath(programDirectory + QStringLiteral("/" MAILORA_SHARE_FROM_BIN));
}

}  // namespace

QString programVersionText() {
    return QStringLiteral("v" MAILORA_VERSION);
}

QString executableDirectory() {
    // /proc/self/exe is a link to the running binary. Resolving it gives the real folder even when
    // the program was started through a symbolic link.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

QString hostLabelText() {
    return QStringLiteral("LibreOffice Calc");
}

// "linux" with "6.1.0-13-amd64" gives "Linux 6.1", and a bare "6" gives "Linux 6.0". A version
// that does not begin with a digit leaves the type alone.
QString osVersionTextOf(const QString& kernelType, const QString& kernelVersion) {
    QString type = kernelType;
    if (!type.isEmpty()) type[0] = type[0].toUpper();
    static const QRegularExpression majorMinor(QStringLiteral("^(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = majorMinor.match(kernelVersion);
    if (!m.hasMatch()) return type;
    const QString minor = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    return type + QLatin1Char(' ') + m.captured(1) + QLatin1Char('.') + minor;
}

QString systemOsVersionText() {
    return osVersionTextOf(QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

Environment Environment::ofProcess(const QString& programDirectory) {
    Environment e =
        of([](const char* name) { return qEnvironmentVariable(name); }, programDirectory);
    setRegStoreDirectory(e.configDirectory_);
    return e;
}

Environment Environment::of(const Variables& variables, const QString& programDirectory) {
    Environment e;
    // Kept for settingsForSite and dataFolder, so whatever the function refers to must live as
    // long as this Environment and its copies.
    e.variables_ = variables;
    const auto value = [&](const char* name) { return variables(name).trimmed(); };
    // A variable holding only blanks counts as unset and yields the fallback.
    const auto overridden = [&](const char* name, const QString& fallback) {
        const QString v = value(name);
        return v.isEmpty() ? fallback : v;
    };

    const Settings base = Settings::defaults();
    Settings& s = e.settings_;
    s.siteUrl = overridden("MAILORA_SITE_URL", base.siteUrl);
    QString shortForm = base.siteShortAddress;
    // The default short address belongs to the default site only. For another site it is built
    // from the host, with the port added when the URL names one: host "h" with port 8080 gives
    // "h:8080", while port() is -1 without a port and gives "h".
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
    // Depends on the variable being set, not on its value: naming the default site explicitly also
    // counts as online.
    e.online_ = !value("MAILORA_SITE_URL").isEmpty();

    e.configDirectory_ = variables("MAILORA_CONFIG_DIR");
    if (e.configDirectory_.isEmpty()) e.configDirectory_ = regDefaultStoreDirectory();
    // Read directly rather than through value, so blanks around the password are kept.
    e.password_ = variables("MAILORA_PASSWORD");

    e.userDataHome_ = variables("XDG_DATA_HOME");
    if (e.userDataHome_.isEmpty())
        e.userDataHome_ = QDir::homePath() + QStringLiteral("/.local/share");

    const QString share = installedShare(programDirectory);
    // The presence of the book decides for the book and the road table together, so both come from
    // the same tree. The template has its own check below and may be found in the other place.
    const bool installed = holdsBook(share + QStringLiteral("/book"));
    const QString data = installed ? share : QStringLiteral(MAILORA_SOURCE_DATA_DIR);
    e.shippedBook_ = data + QStringLiteral("/book");
    e.shippedRoads_ = data + QLatin1Char('/') + QLatin1String(roadTableFileName);
    e.templateDirectory_ =
        QFileInfo(share + QStringLiteral("/Mailora.nxl")).isFile() ? share : programDirectory;

    e.programVersion_ = programVersionText();
    e.hostLabel_ = hostLabelText();
    e.osVersionText_ = systemOsVersionText();
    return e;
}

// Works on a copy, so settings() is unaffected. A variable that is set and not blank keeps the
// value of() gave it.
Settings Environment::settingsForSite(const QString& site) const {
    Settings s = settings_;
    s.siteUrl = site;
    if (variables_("MAILORA_SITE_SHORT").trimmed().isEmpty())
        s.siteShortAddress = QUrl(site).authority();
    if (variables_("MAILORA_DOWNLOAD_URL").trimmed().isEmpty()) s.downloadUrl = site;
    return s;
}

// The first choice that is not blank wins, and the store is looked up only when the option and the
// variable are both blank. Only those two mark the folder as named, which stops bookFolder from
// replacing it.
DataFolder Environment::dataFolder(const QString& given) const {
    DataFolder d;
    if (!given.trimmed().isEmpty()) {
        d = {given.trimmed(), QStringLiteral("--data"), true};
    } else if (const QString v = variables_("MAILORA_DATA_DIR").trimmed(); !v.isEmpty()) {
        d = {v, QStringLiteral("MAILORA_DATA_DIR"), true};
    } else if (const QString registered = appPathsLookup().trimmed(); !registered.isEmpty()) {
        d = {registered, QStringLiteral("the Addrix folder"), false};
    } else {
        d = {QDir::cleanPath(userDataHome_ + QStringLiteral("/Addrix")),
             QStringLiteral("the user's data folder"), false};
    }
    d.folder = withoutTrailingSeparator(d.folder);
    return d;
}

DataFolder Environment::bookFolder(const QString& given) const {
    const DataFolder d = dataFolder(given);
    if (d.named || holdsBook(d.folder)) return d;
    return {shippedBook_, QStringLiteral("the shipped data"), false};
}

QString Environment::downloadFolder(const QString& bookFolder) const {
    // Canonical paths recognise the shipped folder through links and "..". They are empty for a
    // path that does not exist, so without the isEmpty check two missing folders would compare as
    // equal.
    const QString shipped = QFileInfo(shippedBook_).canonicalFilePath();
    if (!shipped.isEmpty() && QFileInfo(bookFolder).canonicalFilePath() == shipped)
        return QDir::cleanPath(userDataHome_ + QStringLiteral("/Addrix"));
    return bookFolder;
}

QString Environment::userTemplate() const {
    return QDir::cleanPath(userDataHome_ + QStringLiteral("/Mailora/Mailora.nxl"));
}

QString Environment::officeProfile() const {
    // Qt finds the cache folder from the real process environment, so variables passed to of() do
    // not change this path.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Mailora/office-profile");
}

}  // namespace mailora
