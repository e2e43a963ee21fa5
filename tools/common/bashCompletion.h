#pragma once
// The bash completion script of a tool, made from its description: the options after a dash,
// each value's choices (folders, files or words), and the tool's arguments.

#include <string>

#include "tools/common/toolDescription.h"

namespace mailora::cli {

// A script that defines the completion function and registers it for the program; it relies on
// bash's own compgen only (no bash-completion helpers).
std::string bashCompletionScript(const ToolDescription& tool);

}  // namespace mailora::cli
