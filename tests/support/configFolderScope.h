#pragma once
// Points the settings store at a folder of the test's own for the object's lifetime: a fresh
// temporary one, or the folder given.

#include <QString>
#include <QTemporaryDir>

namespace mailora::testing {

class ConfigFolderScope {
  public:
    ConfigFolderScope();
    explicit ConfigFolderScope(const QString& folder);
    ~ConfigFolderScope();
    ConfigFolderScope(const ConfigFolderScope&) = delete;
    ConfigFolderScope& operator=(const ConfigFolderScope&) = delete;

    QString path() const;

  private:
    QTemporaryDir dir_;
    QString folder_;
    QString previous_;
};

}  // namespace mailora::testing
