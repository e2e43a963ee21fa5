#include "tools/import/importOptions.h"

#include <string_view>

namespace mailora {

ImportCommandLine parseImportOptions(int argc, char** argv) {
    ImportCommandLine o;
    bool onlyFiles = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
            o.files.emplace_back(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--data" || arg.starts_with("--data=")) {
            if (arg == "--data") {
                if (i + 1 >= argc) {
                    o.error = "--data needs a folder";
                    return o;
                }
                o.dataFolder = argv[++i];
            } else {
                o.dataFolder = std::string(arg.substr(7));
            }
            if (o.dataFolder.empty()) {
                o.error = "--data needs a folder";
                return o;
            }
        } else {
            o.error = "unknown option " + std::string(arg);
            return o;
        }
    }
    if (!o.help && !o.version && o.files.empty()) o.error = "no file to import";
    return o;
}

const char* importUsage() {
    return "Usage: mailora-import [--data DIR] FILE...\n"
           "Imports Korea Post's postcode files (우편번호 DB 다운로드) into the store of today's\n"
           "5-digit postcodes: zipcode_DB.zip (지역별 주소 DB) and areacd_rangeaddr_DB.zip "
           "(범위주소 DB)\n"
           "as downloaded, or their text files (서울특별시.txt, YYYYMMDD_도로명범위.txt,\n"
           "YYYYMMDD_지번범위.txt), in any mix. A province's file replaces that province; the "
           "others stay.\n"
           "\n"
           "  --data DIR   the data folder of the store (else MAILORA_DATA_DIR, the Addrix "
           "folder,\n"
           "               the user's data folder)\n"
           "  --help       this text\n"
           "  --version    the program's version\n"
           "\n"
           "Exit status: 0 imported, 1 an input refused or the store not written (the old store\n"
           "is kept as it was), 2 a usage error.\n";
}

}  // namespace mailora
