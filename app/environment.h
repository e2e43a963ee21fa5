#pragma once
// Every setting and path of one program run, worked out once in main() from the process's
// environment variables and the executable's place: the service settings, the settings store's
// folder, the postcode book's folder with its one fallback order, the data and template the
// program ships, the program's version, the host label and the operating-system text. Nothing
// else reads the MAILORA_* variables.

#include <QString>
#include <functional>

#include "service/settings.h"

namespace mailora {

// The program's version as the handshake reports it and the caption shows it: "v8.1" (the
// project's version in CMakeLists.txt).
QString programVersionText();
// The spreadsheet host as the handshake and the caption name it: "LibreOffice Calc".
QString hostLabelText();

// The kernel's type and its major.minor version, as "Linux 6.1".
QString osVersionTextOf(const QString& kernelType, const QString& kernelVersion);
// The same for the running system.
QString systemOsVersionText();

// The folder of the running executable.
QString executableDirectory();

// The data folder and why it was chosen, for messages.
struct DataFolder {
    QString folder;  // without a trailing separator
    QString source;  // "--data", "MAILORA_DATA_DIR", "the Addrix folder", "the user's data folder"
    // Named by the user (an option or MAILORA_DATA_DIR): used as it is, book or not.
    bool named = false;
};

class Environment {
  public:
    // An environment variable's value, empty when unset.
    using Variables = std::function<QString(const char* name)>;

    // The process's variables; programDirectory is the executable's folder (by default read from
    // /proc, for a tool without a Qt application). Points the settings store at its folder.
    static Environment ofProcess(const QString& programDirectory = executableDirectory());
    // The same from the given variables; the store is left as it is (tests).
    static Environment of(const Variables& variables, const QString& programDirectory);

    // The service settings: the defaults with MAILORA_SITE_URL and friends applied. When only the
    // site is given, its short form follows it (host and port).
    const Settings& settings() const { return settings_; }
    // The settings for an online service at site given on the command line: the short form and
    // the download server follow it unless their own variables are set.
    Settings settingsForSite(const QString& site) const;
    // Whether MAILORA_SITE_URL names an online service; without one the local service answers.
    bool onlineServiceConfigured() const { return online_; }

    // The settings store's folder: MAILORA_CONFIG_DIR, else ~/.config/Mailora/Mailora.
    const QString& configDirectory() const { return configDirectory_; }
    // MAILORA_PASSWORD, for mailora-fill's online run; empty when unset.
    const QString& password() const { return password_; }

    // The postcode book's folder, in the one order every program follows: the folder given (an
    // option), MAILORA_DATA_DIR, the Addrix folder registered in the store (App Paths), the
    // user's data folder ($XDG_DATA_HOME/Addrix, else ~/.local/share/Addrix).
    DataFolder dataFolder(const QString& given = {}) const;
    // The book a reading program uses: the data folder, or the shipped book when the folder was
    // not named and holds no book (the user's folder is not written uninvited).
    DataFolder bookFolder(const QString& given = {}) const;
    // Where a fresh book for bookFolder goes: the folder itself, but never the shipped book,
    // whose fresh copy goes to the user's data folder.
    QString downloadFolder(const QString& bookFolder) const;

    // The data the program ships: share/mailora beside the executable's bin/ when installed,
    // else the source tree's data/ (a build tree).
    const QString& shippedBookDirectory() const { return shippedBook_; }
    const QString& shippedRoadTable() const { return shippedRoads_; }
    // The folder of the pristine template Mailora.nxl: share/mailora when installed, else the
    // executable's own folder (a build tree).
    const QString& templateDirectory() const { return templateDirectory_; }
    // The user's own copy of the template: the user's data folder's Mailora/Mailora.nxl.
    QString userTemplate() const;
    // The office profile kept between runs: the user's cache folder's Mailora/office-profile.
    QString officeProfile() const;

    const QString& programVersion() const { return programVersion_; }
    // The host as the handshake and the caption name it.
    const QString& hostLabel() const { return hostLabel_; }
    // The kernel's type and major.minor version, as "Linux 6.1".
    const QString& osVersionText() const { return osVersionText_; }

  private:
    Variables variables_;
    Settings settings_;
    bool online_ = false;
    QString configDirectory_;
    QString password_;
    QString userDataHome_;
    QString shippedBook_;
    QString shippedRoads_;
    QString templateDirectory_;
    QString programVersion_;
    QString hostLabel_;
    QString osVersionText_;
};

}  // namespace mailora
