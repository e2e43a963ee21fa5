#include "tools/lookup/lookupOptions.h"

namespace mailora {

const cli::ToolDescription& lookupDescription() {
    using namespace cli;
    static const ToolDescription tool{
        .program = "mailora-lookup",
        .arguments = "[FILE...]",
        .mostArguments = -1,
        .argumentsComplete = Completes::files,
        .description =
            "Reads UTF-8 address lines (from the files, or standard input) and writes one line "
            "per input line: route, postcode, mark, status, request, tab-separated. A line may "
            "hold the address and its detail separated by a tab. Where the data folder holds "
            "today's postcodes (mailora-import) and they decide the address, the route is "
            "\"today\" and the postcode its 5-digit code. After \"--\" every argument is a "
            "file.",
        .options =
            {
                dataOption("the folder of the postcode book (Addrix.txt and Addrix.ini; default: "
                           "MAILORA_DATA_DIR, else the registered Addrix folder, else the user's "
                           "data folder, else the shipped book)"),
                {.name = "tokens", .help = "append the address slots 0 to 6 joined by \"|\""},
                {.name = "road",
                 .help = "append the building's road-name address where today's postcodes "
                         "(the store mailora-import makes in the data folder) decide the line; "
                         "empty otherwise"},
                // Only --candidates=N takes a number, so that a bare --candidates never swallows
                // the file name after it.
                {.name = "candidates",
                 .argument = "N",
                 .help = "write instead, for each line, its candidates, one a line: "
                         "postcode, place, what agrees, tab-separated; then an empty line. "
                         "With a store of today's postcodes in the data folder, the store's "
                         "best N (default 10) 5-digit codes of the road or town come first, "
                         "their place ending in \"(5자리)\"; then the book's best N",
                 .takes = Takes::attachedValue,
                 .implicitValue = "10",
                 .bounds = NumberBounds{.low = 1, .high = 1000}},
            },
        .exitStatuses =
            {
                {lookupExit::completed, "every line was looked up"},
                {lookupExit::badLines,
                 "some input line was not valid UTF-8 (an empty line "
                 "stands for it)"},
                {lookupExit::failed,
                 "a usage error, or the postcode book or an input file "
                 "cannot be used"},
            },
    };
    return tool;
}

LookupOptions lookupOptions(const cli::Arguments& arguments,
                            const std::string& defaultDataDirectory,
                            const std::string& defaultStoreDirectory) {
    LookupOptions o;
    o.dataDirectory = arguments.has("data") ? arguments.text("data") : defaultDataDirectory;
    o.storeDirectory = arguments.has("data") || defaultStoreDirectory.empty()
                           ? o.dataDirectory
                           : defaultStoreDirectory;
    o.tokens = arguments.has("tokens");
    o.road = arguments.has("road");
    o.candidates = arguments.whole("candidates", 0);
    o.files = arguments.positional();
    return o;
}

}  // namespace mailora
