#pragma once
// What the application-shell tests share: a private registry, data folder and user folder for
// each test, a keyring in memory, and settings that point at a given service.

#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

#include "app/passwordKeyring.h"
#include "service/settings.h"
#include "tests/support/configFolderScope.h"

namespace mailora::testing {

class MemoryKeyring : public PasswordKeyring {
  public:
    bool answers = true;
    QMap<QString, QString> entries;

    bool available() override { return answers; }
    std::optional<QString> read(const QString& name) override;
    bool write(const QString& name, const QString& password) override;
    void remove(const QString& name) override { entries.remove(name); }
};

// A registry, data folder and user folder of the test's own.
class AppTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    QString dataDir() const { return root_.filePath(QStringLiteral("data")); }
    QString userDir() const { return root_.filePath(QStringLiteral("user")); }
    QString path(const QString& name) const { return root_.filePath(name); }

    static Settings settingsFor(const QUrl& site);

  private:
    QTemporaryDir root_;
    std::optional<ConfigFolderScope> config_;
};

}  // namespace mailora::testing
