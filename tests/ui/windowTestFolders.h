#pragma once
// A private registry and folders for a window test (data, user), and the repository's shipped
// data.

#include <QString>
#include <QTemporaryDir>

#include "tests/support/configFolderScope.h"

namespace mailora::testing {

class WindowTestFolders {
  public:
    WindowTestFolders();
    QString path(const QString& name) const { return root_.filePath(name); }
    static QString shippedData(const QString& name);

  private:
    QTemporaryDir root_;
    ConfigFolderScope config_;
};

}  // namespace mailora::testing
