#include <QCoreApplication>
#include <iostream>

#include "tools/fill/fillTool.h"

int main(int argc, char** argv) {
    // The online service's posts and downloads run on Qt's event loop.
    QCoreApplication application(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    return mailora::runFillTool(args, std::cout, std::cerr);
}
