#pragma once
// The command line of mailora-fill.

#include <optional>
#include <string>
#include <vector>

#include "batch/layoutDetection.h"
#include "tools/common/optionParser.h"
#include "tools/common/toolDescription.h"

namespace mailora {

struct FillOptions {
    bool all = false;                   // search every row, not only rows without a postcode
    bool roadAddress = false;           // the store's road-name address into 도로명주소
    std::string service = "local";      // "local" or the web site's address
    std::string id;                     // account id for the online service
    bool consent = false;               // addresses may be sent to the online service
    std::string dataDirectory;          // empty: the default search
    std::string sheet;                  // empty: found from the headings
    std::vector<ColumnChoice> columns;  // roles whose columns are given, over the headings
    std::optional<int> headingRow;      // the row of the headings; none: found from them
    std::string output;                 // empty: NAME-filled.EXT beside the workbook
    bool inPlace = false;
    // A list whose headings carry an upload form's required marks is kept as it came unless
    // marked is asked for; kept is asked for any list.
    std::optional<bool> keepForm;  // none: as the headings say
    std::string workbook;

    bool online() const { return service != "local"; }
};

namespace fillExit {
inline constexpr int completed = 0;
inline constexpr int failed = 1;  // nothing saved
inline constexpr int usage = 2;
inline constexpr int incomplete = 3;  // saved, but rows were not reached (the service failed)
// stopped before the run: no consent, data changed, or the list's columns cannot be told
inline constexpr int stopped = 4;
}  // namespace fillExit

const cli::ToolDescription& fillDescription();

// The options from the parsed command line; throws Failure(usageError) for a wrong value or
// combination.
FillOptions fillOptions(const cli::Arguments& arguments);

}  // namespace mailora
