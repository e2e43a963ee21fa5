#include "tests/ui/windowTestFolders.h"

#include <QDir>
#include <QFileInfo>

namespace mailora::testing {

WindowTestFolders::WindowTestFolders() : config_(path(QStringLiteral("config"))) {}

QString WindowTestFolders::shippedData(const QString& name) {
    // This file lives in tests/ui of the repository; the data in data/.
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                           QStringLiteral("/../../data/") + name);
}

}  // namespace mailora::testing
