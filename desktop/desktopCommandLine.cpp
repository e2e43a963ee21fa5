/*
 * Describes the desktop command line once, for main() to hand to cli::runTool together with
 * runDesktop.
 */
#include "desktop/desktopCommandLine.h"

namespace mailora {

const cli::ToolDescription& desktopDescription() {
    using namespace cli;
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid. runDesktop reads only the first positional argument, hence mostArguments = 1, and
    // returns the desktopExit values listed here.
    static const ToolDescription tool{
        .program = "mailora",
        .arguments = "[WORKBOOK]",
        .mostArguments = 1,
        .argumentsComplete = Completes::files,
        .description =
            "Opens LibreOffice Calc in a window of its own with the recipient list WORKBOOK "
            "(.xlsx, .nxl, .ods, .xls, .csv) or, without one, the user's copy of the template, "
            "and the main window beside it: fill in and check the postcodes of the list, mark "
            "doubtful rows, print address labels. --help and --version need no display.",
        .exitStatuses =
            {
                {desktopExit::closed, "the main window was closed, or --help or --version"},
                {desktopExit::noOffice, "LibreOffice Calc cannot be started"},
                {desktopExit::usage, "a usage error, or WORKBOOK is not a file"},
            },
    };
    return tool;
}

}  // namespace mailora
