#pragma once
// The command line of mailora-lookup, described once for the parser, --help, the manual page and
// the completion.

#include <string>
#include <vector>

#include "tools/common/optionParser.h"
#include "tools/common/toolDescription.h"

namespace mailora {

struct LookupOptions {
    std::string dataDirectory;
    std::string storeDirectory;  // the store of today's postcodes: the data folder, even for the shipped book
    bool tokens = false;
    bool road = false;   // append the road-name address of the building the store answers
    int candidates = 0;  // 0: the lookup itself
    std::vector<std::string> files;
};

namespace lookupExit {
inline constexpr int completed = 0;
inline constexpr int badLines = 1;  // some input line was not valid UTF-8
inline constexpr int failed = 2;    // a usage error, the book or an input file cannot be used
}  // namespace lookupExit

const cli::ToolDescription& lookupDescription();

// defaultDataDirectory is the book's folder when --data gives none, defaultStoreDirectory the
// folder of today's store then (the data folder, also when the book is the shipped one).
LookupOptions lookupOptions(const cli::Arguments& arguments,
                            const std::string& defaultDataDirectory,
                            const std::string& defaultStoreDirectory = {});

}  // namespace mailora
