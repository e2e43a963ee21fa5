#include <iostream>

#include "app/environment.h"
#include "tools/lookup/lookupTool.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const auto environment = mailora::Environment::ofProcess();
    return mailora::runLookupTool(argc, argv, std::cin, std::cout, std::cerr,
                                  environment.bookFolder().folder.toStdString());
}
