#pragma once
// The command line of mailora-fill.

#include <optional>
#include <string>
#include <vector>

#include "batch/layoutDetection.h"

namespace mailora {

struct FillOptions {
    bool all = false;                   // search every row, not only rows without a postcode
    std::string service = "local";      // "local" or the web site's address
    std::string id;                     // account id for the online service
    bool consent = false;               // addresses may be sent to the online service
    std::string dataDirectory;          // empty: the default search
    std::string sheet;                  // empty: found from the headings
    std::vector<ColumnChoice> columns;  // roles whose columns are given, over the headings
    std::optional<int> headingRow;      // the row of the headings; none: found from them
    std::string output;                 // empty: NAME-filled.EXT beside the workbook
    bool inPlace = false;
    std::string workbook;
    bool help = false;

    bool online() const { return service != "local"; }
};

// The tool's usage text.
std::string fillUsage();

// The options, or the reason the command line is wrong in error (a usage error: exit status 2).
std::optional<FillOptions> parseFillOptions(const std::vector<std::string>& args,
                                            std::string& error);

}  // namespace mailora
