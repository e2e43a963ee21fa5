/*
 * Tries three environment variables in turn, then falls back to a relative folder.
 */
#include "engine/dataDirectory.h"

#include <cstdlib>

namespace mailora {

std::string defaultDataDirectory() {
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        // Building std::string from a null pointer is undefined, so unset becomes empty.
        return std::string(v ? v : "");
    };
    if (std::string dir = env("MAILORA_DATA_DIR"); !dir.empty()) return dir;
    if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/Addrix";
    if (std::string home = env("HOME"); !home.empty()) return home + "/.local/share/Addrix";
    return "Addrix";
}

}  // namespace mailora
