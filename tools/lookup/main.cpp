#include <iostream>
#include <new>

#include "app/environment.h"
#include "tools/lookup/lookupTool.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    try {
        const auto environment = mailora::Environment::ofProcess();
        return mailora::runLookupTool(argc, argv, std::cin, std::cout, std::cerr,
                                      environment.bookFolder().folder.toStdString(),
                                      environment.dataFolder().folder.toStdString());
    } catch (const std::bad_alloc&) {
        std::cout.flush();
        std::cerr << "mailora-lookup: out of memory (the postcode book and its index need about "
                     "25 MB)\n";
        return 2;
    }
}
