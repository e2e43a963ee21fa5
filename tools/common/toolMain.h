#pragma once
// The one way a tool reads its command line: --help, --version and --completion-bash answered
// alike by every tool, and one usage-error path (the reason, the usage, exit status 2) for every
// Failure(usageError), whether the parser or the tool's own checks raise it.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/common/optionParser.h"
#include "tools/common/toolDescription.h"

namespace mailora::cli {

// The tool's work with its options; returns the exit status.
using ToolBody = std::function<int(const Arguments&)>;

// Parses args (after the program's name) and runs body, or answers --help, --version and
// --completion-bash on out with status 0. A usage error goes to err with the usage: status 2.
int runTool(const ToolDescription& tool, const std::vector<std::string>& args, std::ostream& out,
            std::ostream& err, const ToolBody& body);

// The lines of a usage error: "PROG: TEXT", then the usage pointing to --help.
std::string usageErrorText(const ToolDescription& tool, const std::string& text);

// The arguments of main() after the program's name.
std::vector<std::string> argumentsOf(int argc, char** argv);

}  // namespace mailora::cli
