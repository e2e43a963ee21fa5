#include "tests/ui/windowTestFolders.h"

#include <QDir>
#include <QFileInfo>

namespace mailora::testing {

WindowTestFolders::WindowTestFolders() {
    qputenv("MAILORA_CONFIG_DIR", path(QStringLiteral("config")).toUtf8());
    qputenv("MAILORA_DATA_DIR", path(QStringLiteral("data")).toUtf8());
    qputenv("XDG_DATA_HOME", path(QStringLiteral("user")).toUtf8());
}

WindowTestFolders::~WindowTestFolders() {
    qunsetenv("MAILORA_CONFIG_DIR");
    qunsetenv("MAILORA_DATA_DIR");
    qunsetenv("XDG_DATA_HOME");
}

QString WindowTestFolders::shippedData(const QString& name) {
    // This file lives in tests/ui of the repository; the data in data/.
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                           QStringLiteral("/../../data/") + name);
}

}  // namespace mailora::testing
