#pragma once
// A private registry, data folder and user folder for a window test, and the repository's
// shipped data.

#include <QString>
#include <QTemporaryDir>

namespace mailora::testing {

class WindowTestFolders {
  public:
    WindowTestFolders();
    ~WindowTestFolders();
    QString path(const QString& name) const { return root_.filePath(name); }
    static QString shippedData(const QString& name);

  private:
    QTemporaryDir root_;
};

}  // namespace mailora::testing
