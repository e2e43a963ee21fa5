#include <signal.h>

#include <QCoreApplication>
#include <iostream>

#include "app/environment.h"
#include "tools/fill/fillTool.h"

int main(int argc, char** argv) {
    // A write to an office that went away fails and is reported, instead of ending the tool.
    ::signal(SIGPIPE, SIG_IGN);
    // The online service's posts and downloads run on Qt's event loop.
    QCoreApplication application(argc, argv);
    const auto environment =
        mailora::Environment::ofProcess(QCoreApplication::applicationDirPath());
    std::vector<std::string> args(argv + 1, argv + argc);
    return mailora::runFillTool(environment, args, std::cout, std::cerr);
}
