#pragma once
// The command line of the desktop program, described as every tool's is, so that --help,
// --version, the manual page and the completion come from one place.

#include "tools/common/toolDescription.h"

namespace mailora {

namespace desktopExit {
inline constexpr int closed = 0;
inline constexpr int noOffice = 1;  // LibreOffice cannot be started
inline constexpr int usage = 2;     // a usage error, or the workbook is not a file
}  // namespace desktopExit

const cli::ToolDescription& desktopDescription();

}  // namespace mailora
