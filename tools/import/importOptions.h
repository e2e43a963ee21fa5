#pragma once
// The command line of mailora-import, described once for the parser, --help, the manual page and
// the completion: [--data DIR] FILE...

#include <string>
#include <vector>

#include "tools/common/optionParser.h"
#include "tools/common/toolDescription.h"

namespace mailora {

struct ImportCommandLine {
    std::string dataFolder;  // empty: the data folder of the environment
    std::vector<std::string> files;
};

namespace importExit {
inline constexpr int imported = 0;
inline constexpr int notWritten = 1;  // an input refused, a cancel, or the store not written
}  // namespace importExit

const cli::ToolDescription& importDescription();

ImportCommandLine importCommandLine(const cli::Arguments& arguments);

}  // namespace mailora
