// mailora-labels: prints the pages of address labels of a recipients list to one PDF, images or
// the default printer.
#include <QGuiApplication>

#include "app/environment.h"
#include "tools/labelprint/labelPrintOptions.h"
#include "tools/labelprint/labelPrintRun.h"

int main(int argc, char** argv) {
    const bool noDisplay =
        qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (noDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Stored label formats are read from the settings store the environment names.
    [[maybe_unused]] const auto environment =
        mailora::Environment::ofProcess(QGuiApplication::applicationDirPath());
    int exitCode = 0;
    const auto options = mailora::labelprint::parseOptions(QGuiApplication::arguments(), exitCode);
    return options ? mailora::labelprint::runLabelPrint(*options) : exitCode;
}
