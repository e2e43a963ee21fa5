/*
 * Starts the tool as a child process, waits for it and collects its exit code and output;
 * writeTestFile prepares its input files. Failures are reported by EXPECT, so the test goes on and
 * both functions still return.
 */
#include "tests/support/labelToolRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace mailora::testing {

ToolRun runLabelTool(const QString& executable, const QString& folder, const QString& configFolder,
                     const QStringList& arguments, const QString& fontConfig) {
    QProcess process;
    // Starts from the test's own environment, so the tool still finds its libraries and paths.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MAILORA_CONFIG_DIR"), configFolder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!fontConfig.isEmpty()) env.insert(QStringLiteral("FONTCONFIG_FILE"), fontConfig);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(executable, arguments);
    // Waits up to two minutes.
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString writeTestFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when this function returns, so the tool can read the bytes.
    file.write(bytes);
    return path;
}

}  // namespace mailora::testing
