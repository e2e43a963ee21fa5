/*
 * Checks that the settings come from the environment, with a default for each variable that is not
 * set, and that the service addresses are built from them. Both tests share the process
 * environment, so the fixture clears the variables around each test.
 */
#include "service/settings.h"

#include <gtest/gtest.h>

#include "service/endpoints.h"

namespace mailora::testing {
namespace {

// A variable that a test sets must be listed here, or its value stays in the process and reaches
// the tests that run later.
const char* const variables[] = {"MAILORA_SITE_URL",      "MAILORA_SITE_SHORT",
                                 "MAILORA_DOWNLOAD_URL",  "MAILORA_SUPPORT_PHONE",
                                 "MAILORA_SUPPORT_EMAIL", "MAILORA_DIAGNOSTIC_ID"};

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* v : variables) qunsetenv(v);
    }
    // Clears the variables once more, so that values set by the last test don't outlive the
    // fixture. Values from before the run are not put back.
    void TearDown() override { SetUp(); }
};

TEST_F(SettingsTest, DefaultsHoldWithoutTheEnvironment) {
    const Settings s = Settings::fromEnvironment();
    EXPECT_EQ(s.siteUrl, QStringLiteral("http://www.mailora.example"));
    EXPECT_EQ(s.siteShortAddress, QStringLiteral("www.mailora.example"));
    EXPECT_EQ(s.downloadUrl, QStringLiteral("http://data.mailora.example"));
    EXPECT_EQ(s.supportTelephone, QStringLiteral("02-000-0000"));
    EXPECT_EQ(s.supportEmail, QStringLiteral("help@mailora.example"));
    EXPECT_TRUE(s.diagnosticId.isEmpty());
}

TEST_F(SettingsTest, EachVariableOverridesItsSetting) {
    // The site address ends in a slash and the download address does not, so the endpoints below
    // show that both forms join to a path with a single slash.
    qputenv("MAILORA_SITE_URL", "http://127.0.0.1:8080/");
    qputenv("MAILORA_DOWNLOAD_URL", "http://127.0.0.1:8081");
    qputenv("MAILORA_SUPPORT_PHONE", "031-123-4567");
    qputenv("MAILORA_SUPPORT_EMAIL", "a@b.example");
    qputenv("MAILORA_DIAGNOSTIC_ID", "tester");
    Settings s = Settings::fromEnvironment();
    EXPECT_EQ(s.siteShortAddress, QStringLiteral("127.0.0.1:8080"));  // follows the site
    EXPECT_EQ(s.supportTelephone, QStringLiteral("031-123-4567"));
    EXPECT_EQ(s.supportEmail, QStringLiteral("a@b.example"));
    EXPECT_EQ(s.diagnosticId, QStringLiteral("tester"));
    qputenv("MAILORA_SITE_SHORT", "demo.example");
    // The settings are read again because s keeps the values it was given when the variable was
    // not yet set.
    s = Settings::fromEnvironment();
    EXPECT_EQ(s.siteShortAddress, QStringLiteral("demo.example"));

    // The ports tell the bases apart: 8080 is the site, 8081 the download server, which also
    // serves the handshake fallback.
    const Endpoints e = Endpoints::of(s);
    EXPECT_EQ(e.login.toString(), QStringLiteral("http://127.0.0.1:8080/login_Mailora.php"));
    EXPECT_EQ(e.addressService.toString(), QStringLiteral("http://127.0.0.1:8080/addr2015.php"));
    EXPECT_EQ(e.startPage.toString(), QStringLiteral("http://127.0.0.1:8080/"));
    EXPECT_EQ(e.signUpPage.toString(), QStringLiteral("http://127.0.0.1:8080/pass.htm"));
    EXPECT_EQ(e.upgradePage.toString(),
              QStringLiteral("http://127.0.0.1:8080/mailoraNexcelDN.htm"));
    EXPECT_EQ(e.handshakeFallback.toString(),
              QStringLiteral("http://127.0.0.1:8081/rundel_Nexcel.php"));
    EXPECT_EQ(e.indexDownload.toString(),
              QStringLiteral("http://127.0.0.1:8081/addrix/addrix.ini"));
    EXPECT_EQ(e.bookDownload.toString(), QStringLiteral("http://127.0.0.1:8081/addrix/addrix.txt"));
}

}  // namespace
}  // namespace mailora::testing
