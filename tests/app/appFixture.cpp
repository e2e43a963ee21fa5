#include "tests/app/appFixture.h"

namespace mailora::testing {

std::optional<QString> MemoryKeyring::read(const QString& name) {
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
    qputenv("MAILORA_CONFIG_DIR", path(QStringLiteral("config")).toUtf8());
    qputenv("MAILORA_DATA_DIR", dataDir().toUtf8());
    qputenv("XDG_DATA_HOME", userDir().toUtf8());
}

void AppTest::TearDown() {
    qunsetenv("MAILORA_CONFIG_DIR");
    qunsetenv("MAILORA_DATA_DIR");
    qunsetenv("XDG_DATA_HOME");
}

Settings AppTest::settingsFor(const QUrl& site) {
    Settings s = Settings::defaults();
    s.siteUrl = site.toString(QUrl::StripTrailingSlash);
    s.siteShortAddress = site.authority();
    s.downloadUrl = s.siteUrl;
    return s;
}

}  // namespace mailora::testing
