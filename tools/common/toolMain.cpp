/*
 * Runs a tool from its parsed command line to its exit status. The standard requests are answered
 * before the body is called, so the body sees only arguments meant for its work. Parser and body
 * share one try block, which gives their usage errors the same output.
 */
#include "tools/common/toolMain.h"

#include <ostream>

#include "base/failure.h"
#include "tools/common/bashCompletion.h"
#include "tools/common/helpText.h"

namespace mailora::cli {

std::string usageErrorText(const ToolDescription& tool, const std::string& text) {
    std::string usage = usageText(tool);
    // usageText ends with a line break, so the hint goes in just before it.
    usage.insert(usage.size() - 1, " (see --help)");
    return std::string(tool.program) + ": " + text + "\n" + usage;
}

int runTool(const ToolDescription& tool, const std::vector<std::string>& args, std::ostream& out,
            std::ostream& err, const ToolBody& body) {
    try {
        const Arguments arguments = parseArguments(tool, args);
        if (arguments.helpRequested()) {
            out << helpText(tool) << std::flush;
            return 0;
        }
        if (arguments.versionRequested()) {
            out << versionText(tool) << std::flush;
            return 0;
        }
        if (arguments.completionRequested()) {
            out << bashCompletionScript(tool) << std::flush;
            return 0;
        }
        return body(arguments);
    } catch (const Failure& f) {
        // Any other failure is passed on to the caller, which has to handle it.
        if (f.code() != failure::usageError) throw;
        // Output already written goes out before the error text, which keeps the two in order on a
        // terminal.
        out << std::flush;
        err << usageErrorText(tool, f.description()) << std::flush;
        return usageExitStatus;
    }
}

std::vector<std::string> argumentsOf(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

}  // namespace mailora::cli
