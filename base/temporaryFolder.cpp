/*
 * Creates a uniquely named folder and ties its removal to the lifetime of an object.
 */
#include "base/temporaryFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace mailora {

namespace fs = std::filesystem;

fs::path makeTemporaryFolder(std::string_view prefix) {
    // mkdtemp writes the final name over the X's, so it needs a writable string, which then holds
    // the real path.
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw fs::filesystem_error("cannot make a temporary folder", pattern,
                                   std::error_code(errno, std::generic_category()));
    return pattern;
}

TemporaryFolder::TemporaryFolder(std::string_view prefix) : path_(makeTemporaryFolder(prefix)) {}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload reports failures without a filesystem_error, which must not leave a
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace mailora
