/*
 * Copies a workbook into a folder made for it alone and ties both to the object's lifetime, so the
 * copy can keep the workbook's file name without clashing.
 */
#include "tools/fill/workingCopy.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace mailora {

namespace fs = std::filesystem;

WorkingCopy::WorkingCopy(const fs::path& workbook) {
    std::string pattern = (fs::temp_directory_path() / "mailora-fill-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw fs::filesystem_error("cannot make a folder for a copy of the workbook", pattern,
                                   std::error_code(errno, std::generic_category()));
    folder_ = pattern;
    path_ = folder_ / workbook.filename();
    try {
        fs::copy_file(workbook, path_);
        // A read-only input gives a read-only copy, which the office would open read-only too.
        fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the folder is removed here.
        // The error code keeps a failed removal from replacing the original exception.
        std::error_code ec;
        fs::remove_all(folder_, ec);
        throw;
    }
}

WorkingCopy::~WorkingCopy() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

}  // namespace mailora
