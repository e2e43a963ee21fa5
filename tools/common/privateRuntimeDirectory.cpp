#include "tools/common/privateRuntimeDirectory.h"

#include <stdlib.h>

#include <filesystem>
#include <vector>

namespace mailora::cli {

PrivateRuntimeDirectory::PrivateRuntimeDirectory() {
    const char* given = ::getenv("XDG_RUNTIME_DIR");
    if (given && *given) return;
    const char* tmp = ::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mailora-runtime-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700, as the runtime folder must be.
    if (!::mkdtemp(name.data())) return;
    folder_ = name.data();
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
}

PrivateRuntimeDirectory::~PrivateRuntimeDirectory() {
    if (folder_.empty()) return;
    ::unsetenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    // remove_all does not follow symbolic links: only what lies in the folder goes.
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace mailora::cli
