/*
 * Picks Korean or English messages from the locale variables.
 */
#include "tools/common/messageLanguage.h"

#include <cstdlib>

namespace mailora::cli {

bool koreanMessages(const VariableLookup& variables) {
    const VariableLookup lookup = variables ? variables : [](const char* name) {
        const char* value = std::getenv(name);
        // A std::string cannot be made from getenv's null, so an unset variable becomes empty and
        // the next name is tried.
        return std::string(value ? value : "");
    };
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = lookup(name);
        if (!value.empty()) return value.starts_with("ko");
    }
    return false;
}

}  // namespace mailora::cli
