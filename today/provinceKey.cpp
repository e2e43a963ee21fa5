/*
 * Shortens a province name to two characters by walking its UTF-8 bytes: normally the first two,
 * but the first and third after 경상, 전라 or 충청, so 충청북도 gives 충북.
 */
#include "today/provinceKey.h"

namespace mailora::today {
namespace {

// The UTF-8 length of the character that starts with byte c.
std::size_t charLength(unsigned char c) {
    return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

}  // namespace

std::string provinceKey(std::string_view province) {
    std::string_view chars[3];
    std::size_t at = 0;
    int n = 0;
    while (n < 3 && at < province.size()) {
        // The min keeps a character cut short at the end within the text.
        const std::size_t len =
            std::min(charLength(static_cast<unsigned char>(province[at])), province.size() - at);
        chars[n++] = province.substr(at, len);
        at += len;
    }
    if (n < 2) return std::string(province);
    const std::string firstTwo = std::string(chars[0]) + std::string(chars[1]);
    if (n == 3 && (firstTwo == "경상" || firstTwo == "전라" || firstTwo == "충청"))
        return std::string(chars[0]) + std::string(chars[2]);
    return firstTwo;
}

}  // namespace mailora::today
