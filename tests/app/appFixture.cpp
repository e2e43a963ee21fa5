/*
 * Gives each test its own temporary configuration folder and an in-memory keyring that can be made
 * to refuse.
 */
#include "tests/app/appFixture.h"

namespace mailora::testing {

std::optional<QString> MemoryKeyring::read(const QString& name) {
    // A keyring that does not answer and a missing entry both give nullopt.
    if (!answers || !entries.contains(name)) return std::nullopt;
    return entries.value(name);
}

bool MemoryKeyring::write(const QString& name, const QString& password) {
    if (!answers) return false;
    entries.insert(name, password);
    return true;
}

void AppTest::SetUp() {
    ASSERT_TRUE(root_.isValid());
    config_.emplace(path(QStringLiteral("config")));
}

void AppTest::TearDown() {
    // Ends the configuration scope while root_, and so its folder, still exists.
    config_.reset();
}

Settings AppTest::settingsFor(const QUrl& site) {
    Settings s = Settings::defaults();
    s.siteUrl = site.toString(QUrl::StripTrailingSlash);
    s.siteShortAddress = site.authority();
    s.downloadUrl = s.siteUrl;
    return s;
}

}  // namespace mailora::testing
