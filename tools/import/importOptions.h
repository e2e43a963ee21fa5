#pragma once
// mailora-import's command line: [--data DIR] FILE..., --help, --version.

#include <string>
#include <vector>

namespace mailora {

struct ImportCommandLine {
    std::string dataFolder;  // empty: the user's data folder
    std::vector<std::string> files;
    bool help = false, version = false;
    std::string error;  // a usage error, empty when the line is good
};

ImportCommandLine parseImportOptions(int argc, char** argv);
const char* importUsage();

}  // namespace mailora
