// mailora-labels: prints the pages of address labels of a recipients list to one PDF, images or
// the default printer.
#include <QGuiApplication>
#include <iostream>

#include "app/environment.h"
#include "tools/common/privateRuntimeDirectory.h"
#include "tools/common/toolMain.h"
#include "tools/labelprint/labelPrintOptions.h"
#include "tools/labelprint/labelPrintRun.h"

int main(int argc, char** argv) {
    using namespace mailora;
    // --help and --version are answered before Qt starts: they need no display.
    return cli::runTool(labelprint::labelPrintDescription(), cli::argumentsOf(argc, argv),
                        std::cout, std::cerr, [&](const cli::Arguments& arguments) {
                            const labelprint::LabelPrintOptions options =
                                labelprint::labelPrintOptions(arguments);
                            const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") &&
                                                   qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
                            if (noDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                                qputenv("QT_QPA_PLATFORM", "offscreen");
                            const cli::PrivateRuntimeDirectory runtime;
                            QGuiApplication app(argc, argv);
                            // Stored label formats are read from the settings store the environment
                            // names.
                            [[maybe_unused]] const auto environment =
                                Environment::ofProcess(QGuiApplication::applicationDirPath());
                            return labelprint::runLabelPrint(options);
                        });
}
