#include "app/environment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include "app/dataDirectory.h"
#include "app/programState.h"
#include "app/roadTable.h"
#include "service/endpoints.h"
#include "store/registry.h"
#include "tests/app/appFixture.h"

namespace mailora::testing {
namespace {

class EnvironmentTest : public AppTest {
  protected:
    // The lookup owns its copy of the map and gives a null string for a name the map lacks. Tests
    // that care where the program lies pass their own folder.
    Environment environment(const QString& program = QStringLiteral("/nowhere/bin")) const {
        const QMap<QString, QString> v = variables;
        return Environment::of([v](const char* name) { return v.value(QString::fromLatin1(name)); },
                               program);
    }
    // Creates the missing parent folders, then an empty file. A failed ASSERT leaves this helper
    // only, and the calling test goes on; it also requires the void return type.
    static void touch(const QString& file) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // Set for each test, so that the user's paths come out under userDir(), such as
    // userDir()/Addrix for the data folder.
    QMap<QString, QString> variables{{QStringLiteral("XDG_DATA_HOME"), userDir()}};
};

TEST_F(EnvironmentTest, SettingsAreTheDefaultsWithoutTheVariables) {
    const Environment e = environment();
    const Settings& s = e.settings();
    EXPECT_EQ(s.siteUrl, QStringLiteral("http://www.mailora.example"));
    EXPECT_EQ(s.siteShortAddress, QStringLiteral("www.mailora.example"));
    EXPECT_EQ(s.downloadUrl, QStringLiteral("http://data.mailora.example"));
    EXPECT_EQ(s.supportTelephone, QStringLiteral("02-000-0000"));
    EXPECT_EQ(s.supportEmail, QStringLiteral("help@mailora.example"));
    EXPECT_TRUE(s.diagnosticId.isEmpty());
    // The default addresses alone do not count as a configured service; the variables of the next
    // test do.
    EXPECT_FALSE(e.onlineServiceConfigured());
    EXPECT_EQ(e.configDirectory(), regDefaultStoreDirectory());
    EXPECT_EQ(e.programVersion(), QStringLiteral("v8.1"));
    EXPECT_EQ(e.hostLabel(), QStringLiteral("LibreOffice Calc"));
    EXPECT_EQ(e.osVersionText(), systemOsVersionText());
}

TEST_F(EnvironmentTest, EachVariableOverridesItsSetting) {
    variables.insert(QStringLiteral("MAILORA_SITE_URL"), QStringLiteral("http://127.0.0.1:8080/"));
    variables.insert(QStringLiteral("MAILORA_DOWNLOAD_URL"),
                     QStringLiteral("http://127.0.0.1:8081"));
    variables.insert(QStringLiteral("MAILORA_SUPPORT_PHONE"), QStringLiteral("031-123-4567"));
    variables.insert(QStringLiteral("MAILORA_SUPPORT_EMAIL"), QStringLiteral("a@b.example"));
    variables.insert(QStringLiteral("MAILORA_DIAGNOSTIC_ID"), QStringLiteral("tester"));
    variables.insert(QStringLiteral("MAILORA_CONFIG_DIR"), QStringLiteral("/srv/config"));
    variables.insert(QStringLiteral("MAILORA_PASSWORD"), QStringLiteral(" secret "));
    Environment e = environment();
    const Settings& s = e.settings();
    EXPECT_TRUE(e.onlineServiceConfigured());
    EXPECT_EQ(s.siteShortAddress, QStringLiteral("127.0.0.1:8080"));  // follows the site
    EXPECT_EQ(s.supportTelephone, QStringLiteral("031-123-4567"));
    EXPECT_EQ(s.supportEmail, QStringLiteral("a@b.example"));
    EXPECT_EQ(s.diagnosticId, QStringLiteral("tester"));
    EXPECT_EQ(e.configDirectory(), QStringLiteral("/srv/config"));
    EXPECT_EQ(e.password(), QStringLiteral(" secret "));  // a password is taken as typed

    // The site is on port 8080 and the downloads on 8081, so the port shows which setting each URL
    // was built from.
    const Endpoints endpoints = Endpoints::of(s);
    EXPECT_EQ(endpoints.login.toString(),
              QStringLiteral("http://127.0.0.1:8080/login_Mailora.php"));
    EXPECT_EQ(endpoints.handshakeFallback.toString(),
              QStringLiteral("http://127.0.0.1:8081/rundel_Nexcel.php"));

    // A short address given outright beats the one derived from the site, which is still set in
    // the map. It takes a new Environment to see it, as e holds the older copy.
    variables.insert(QStringLiteral("MAILORA_SITE_SHORT"), QStringLiteral("demo.example"));
    EXPECT_EQ(environment().settings().siteShortAddress, QStringLiteral("demo.example"));
}

TEST_F(EnvironmentTest, ASiteGivenOnTheCommandLineTakesTheShortFormAndTheDownloadsAlong) {
    // With no variables set, the short address becomes the site without its scheme, and the
    // downloads move to the given site instead of staying at their default.
    Settings s = environment().settingsForSite(QStringLiteral("http://127.0.0.1:9000"));
    EXPECT_EQ(s.siteUrl, QStringLiteral("http://127.0.0.1:9000"));
    EXPECT_EQ(s.siteShortAddress, QStringLiteral("127.0.0.1:9000"));
    EXPECT_EQ(s.downloadUrl, QStringLiteral("http://127.0.0.1:9000"));

    // Once both are given as variables, neither is derived from the site on the command line any
    // more.
    variables.insert(QStringLiteral("MAILORA_SITE_SHORT"), QStringLiteral("demo.example"));
    variables.insert(QStringLiteral("MAILORA_DOWNLOAD_URL"),
                     QStringLiteral("http://127.0.0.1:8081"));
    s = environment().settingsForSite(QStringLiteral("http://127.0.0.1:9000"));
    EXPECT_EQ(s.siteShortAddress, QStringLiteral("demo.example"));
    EXPECT_EQ(s.downloadUrl, QStringLiteral("http://127.0.0.1:8081"));
}

TEST_F(EnvironmentTest, TheDataFolderIsTheOptionThenTheVariableThenAddrixThenTheUsersFolder) {
    const QString user = userDir() + QStringLiteral("/Addrix");
    EXPECT_EQ(environment().dataFolder().folder, user);
    // The flag tells a folder that was asked for from one that was fallen back on; it turns true
    // below when the variable supplies the folder.
    EXPECT_FALSE(environment().dataFolder().named);

    const QString key = QString::fromLatin1(appPathsKey);
    regWriteValue(RegRoot::localMachine, key, QStringLiteral("Path"),
                  QStringLiteral("/opt/addrix/"));
    EXPECT_EQ(environment().dataFolder().folder, QStringLiteral("/opt/addrix"));
    // A value that is not text counts as none.
    regWriteValue(RegRoot::localMachine, key, QStringLiteral("Path"), QStringLiteral("12"));
    EXPECT_EQ(environment().dataFolder().folder, user);

    variables.insert(QStringLiteral("MAILORA_DATA_DIR"), QStringLiteral("/srv/book/"));
    EXPECT_EQ(environment().dataFolder().folder, QStringLiteral("/srv/book"));
    EXPECT_TRUE(environment().dataFolder().named);
    // The argument wins although the variable is still set, and the source then names the option
    // instead of the variable.
    EXPECT_EQ(environment().dataFolder(QStringLiteral("/tmp/given")).folder,
              QStringLiteral("/tmp/given"));
    EXPECT_EQ(environment().dataFolder(QStringLiteral("/tmp/given")).source,
              QStringLiteral("--data"));
}

TEST_F(EnvironmentTest, AReadingProgramTakesTheShippedBookOnlyWhenNoFolderWasNamedAndNoneHoldsOne) {
    const QString user = userDir() + QStringLiteral("/Addrix");
    const Environment e = environment();
    EXPECT_EQ(e.bookFolder().folder, e.shippedBookDirectory());
    EXPECT_EQ(e.bookFolder().source, QStringLiteral("the shipped data"));
    EXPECT_EQ(roadTableFor(e.bookFolder().folder, e.shippedRoadTable()), e.shippedRoadTable());

    touch(user + QStringLiteral("/Addrix.txt"));
    EXPECT_EQ(e.bookFolder().folder, user);
    // No road table beside the user's folder: the shipped one.
    EXPECT_EQ(roadTableFor(user, e.shippedRoadTable()), e.shippedRoadTable());
    touch(userDir() + QStringLiteral("/roads-seoul.tsv"));
    EXPECT_EQ(roadTableFor(user, e.shippedRoadTable()),
              userDir() + QStringLiteral("/roads-seoul.tsv"));

    // A named folder is used as it is, book or not: the reader reports what is missing.
    EXPECT_EQ(e.bookFolder(path(QStringLiteral("empty"))).folder, path(QStringLiteral("empty")));
}

TEST_F(EnvironmentTest, AnInstalledProgramFindsItsDataAndTemplateInShare) {
    const QString prefix = path(QStringLiteral("usr"));
    // The program runs from usr/bin, so its data is found through the neighbouring usr/share.
    touch(prefix + QStringLiteral("/share/mailora/book/Addrix.txt"));
    touch(prefix + QStringLiteral("/share/mailora/Mailora.nxl"));
    const Environment installed = environment(prefix + QStringLiteral("/bin"));
    EXPECT_EQ(installed.shippedBookDirectory(), prefix + QStringLiteral("/share/mailora/book"));
    // This file was never created; the path is expected all the same, as it follows from the share
    // folder.
    EXPECT_EQ(installed.shippedRoadTable(),
              prefix + QStringLiteral("/share/mailora/roads-seoul.tsv"));
    EXPECT_EQ(installed.templateDirectory(), prefix + QStringLiteral("/share/mailora"));

    // A build tree: the template beside the program, the data of the source tree.
    const Environment build = environment(path(QStringLiteral("build/bin")));
    EXPECT_EQ(build.templateDirectory(), path(QStringLiteral("build/bin")));
    // The source tree's path is not spelled out here; the check is that a book file really lies in
    // the folder returned.
    EXPECT_TRUE(QFileInfo(build.shippedBookDirectory() + QStringLiteral("/Addrix.txt")).isFile());
    EXPECT_EQ(build.userTemplate(), userDir() + QStringLiteral("/Mailora/Mailora.nxl"));
}

}  // namespace
}  // namespace mailora::testing
