/*
 * Supplies the shared options and joins them to a tool's own into the one list that the parser and
 * the help text read.
 */
#include "tools/common/toolDescription.h"

#include <algorithm>

namespace mailora::cli {

Option dataOption(std::string_view help) {
    return {
        .name = "data",
        .argument = "DIR",
        .help = help.empty() ? "the folder of the postcode book (Addrix.txt and Addrix.ini)" : help,
        .completes = Completes::folders};
}

std::vector<Option> standardOptions(const ToolDescription& tool) {
    std::vector<Option> standard{
        {.name = "help", .shortName = 'h', .help = "show this help and stop"}};
    // A tool that describes its own "version" keeps it, and the standard one is left out so that
    // the name appears once.
    const bool ownVersion = std::any_of(tool.options.begin(), tool.options.end(),
                                        [](const Option& o) { return o.name == "version"; });
    if (!ownVersion) standard.push_back({.name = "version", .help = "show the version and stop"});
    standard.push_back({.name = "completion-bash",
                        .help = "print the bash completion script and stop",
                        .hidden = true});
    return standard;
}

std::vector<Option> allOptions(const ToolDescription& tool) {
    std::vector<Option> all = tool.options;
    // The tool's own options stay in front: a search by name takes the first match, so they win
    // over a standard one.
    for (Option& o : standardOptions(tool)) all.push_back(std::move(o));
    return all;
}

}  // namespace mailora::cli
