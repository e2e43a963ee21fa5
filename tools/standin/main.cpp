// mailora-standin: the stand-in online service on 127.0.0.1.
#include <QCoreApplication>
#include <iostream>

#include "base/failure.h"
#include "tools/common/toolMain.h"
#include "tools/standin/standinRun.h"

int main(int argc, char** argv) {
    using namespace mailora;
    const cli::ToolDescription& tool = standin::standinDescription();
    try {
        return cli::runTool(tool, cli::argumentsOf(argc, argv), std::cout, std::cerr,
                            [&](const cli::Arguments& arguments) {
                                const standin::StandinOptions options =
                                    standin::standinOptions(arguments);
                                QCoreApplication app(argc, argv);
                                return standin::runStandin(app, options);
                            });
    } catch (const Failure& f) {
        std::cerr << tool.program << ": " << f.what() << "\n";
        return 2;
    }
}
