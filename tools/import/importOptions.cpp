/*
 * Holds the tool's command line as one static table of texts, limits, options and exit statuses,
 * and turns arguments into the values an import runs with. importCommandLine looks the option up
 * by its name, so a renamed option must change there as well. It checks only the folder text;
 * whether the files exist or can be read is not looked at here.
 */
#include "tools/import/importOptions.h"

namespace mailora {

const cli::ToolDescription& importDescription() {
    using namespace cli;
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for callers that hold on to it.
    static const ToolDescription tool{
        .program = "mailora-import",
        .arguments = "FILE...",
        .leastArguments = 1,
        .mostArguments = -1,
        .argumentsComplete = Completes::files,
        .argumentFileTypes = {"zip", "txt"},
        .description =
            "Imports Korea Post's postcode files (우편번호 DB 다운로드) into the store of "
            "today's 5-digit postcodes: zipcode_DB.zip (지역별 주소 DB) and "
            "areacd_rangeaddr_DB.zip (범위주소 DB) as downloaded, or their text files "
            "(서울특별시.txt, YYYYMMDD_도로명범위.txt, YYYYMMDD_지번범위.txt), in any mix. "
            "After \"--\" every argument is a file.\n"
            "\n"
            "A province's file replaces that province; the others stay. The new store "
            "replaces the old one only when it is complete and checked: a refused file, a "
            "full disk or Ctrl+C leave the old store as it was. Progress goes to standard "
            "error, the summary (provinces, buildings, roads, ranges, lines skipped and why) "
            "to standard output.",
        .options =
            {
                dataOption("the data folder of the store today-postcodes.sqlite (default: "
                           "MAILORA_DATA_DIR, else the registered Addrix folder, else the "
                           "user's data folder)"),
            },
        .exitStatuses =
            {
                {importExit::imported, "the files were imported"},
                {importExit::notWritten,
                 "an input was refused, the import was cancelled, or the store could not be "
                 "written; the old store is kept as it was"},
                {usageExitStatus, "a usage error"},
            },
    };
    return tool;
}

ImportCommandLine importCommandLine(const cli::Arguments& arguments) {
    ImportCommandLine o;
    if (arguments.has("data")) {
        o.dataFolder = arguments.text("data");
        // An empty dataFolder already means that the option was absent and the environment chooses
        // the folder. An explicit --data "" is therefore a usage error; accepted, it would
        // silently import into the default store.
        if (o.dataFolder.empty()) cli::usageError("--data needs a folder");
    }
    o.files = arguments.positional();
    return o;
}

}  // namespace mailora
