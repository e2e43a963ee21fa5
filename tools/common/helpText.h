#pragma once
// The texts made from a tool's description: the synopsis, --help (the source of the manual page:
// help2man reads it) and --version.

#include <string>

#include "tools/common/toolDescription.h"

namespace mailora::cli {

// "usage: PROG [--all] [--data DIR] ... WORKBOOK", wrapped under the program's name.
std::string usageText(const ToolDescription& tool);
// The synopsis on one line, the description, every option that is not hidden, and the exit
// codes.
std::string helpText(const ToolDescription& tool);
// "PROG VERSION": the project's version, as help2man reads it.
std::string versionText(const ToolDescription& tool);

// prefix, then the words of text wrapped at width columns, every line after the first indented
// by indent spaces; a line break in text is kept.
std::string wrapText(std::string_view prefix, std::string_view text, size_t width, size_t indent);

}  // namespace mailora::cli
