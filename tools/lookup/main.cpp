#include <iostream>

#include "tools/lookup/lookupTool.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return mailora::runLookupTool(argc, argv, std::cin, std::cout, std::cerr);
}
