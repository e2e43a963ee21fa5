#pragma once
// Runs mailora-labels as a user runs it, in a folder and with a settings store of the test's own,
// on Qt's offscreen platform.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mailora::testing {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

// fontConfig, when given, is the fontconfig file the tool sees (FONTCONFIG_FILE).
ToolRun runLabelTool(const QString& executable, const QString& folder, const QString& configFolder,
                     const QStringList& arguments, const QString& fontConfig = QString());

// Writes bytes to the file name in folder; returns its path.
QString writeTestFile(const QString& folder, const QString& name, const QByteArray& bytes);

}  // namespace mailora::testing
