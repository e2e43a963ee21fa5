/*
 * Joins file, line and reason into one message; a line of 0 or less is left out.
 */
#include "today/refusal.h"

namespace mailora::today {

Refusal refusalAt(const std::string& file, long line, const std::string& what) {
    std::string text = file;
    if (line > 0) {
        text += ' ';
        text += std::to_string(line);
        text += "행";
    }
    return Refusal(text + ": " + what);
}

}  // namespace mailora::today
