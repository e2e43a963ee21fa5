#include "tools/fill/workingCopy.h"

namespace mailora {

namespace fs = std::filesystem;

WorkingCopy::WorkingCopy(const fs::path& workbook)
    : folder_("mailora-fill"), path_(folder_ / workbook.filename()) {
    fs::copy_file(workbook, path_);
    // A read-only input gives a read-only copy, which the office would open read-only too.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace mailora
