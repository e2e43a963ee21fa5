#include "sheet/caselessReplace.h"

namespace mailora {

std::optional<Text> replaceIgnoringCase(TextView text, TextView what, TextView replacement) {
    if (what.empty()) return std::nullopt;
    // upperCase maps code unit to code unit, so positions in the upper-cased text are positions
    // in the original.
    const Text haystack = upperCase(text), needle = upperCase(what);
    Text out;
    size_t from = 0, at;
    bool found = false;
    while ((at = haystack.find(needle, from)) != Text::npos) {
        out.append(text.substr(from, at - from)).append(replacement);
        from = at + needle.size();
        found = true;
    }
    if (!found) return std::nullopt;
    out.append(text.substr(from));
    return out;
}

std::optional<double> numberOf(TextView text) {
    const bool negative = text.starts_with(u'-');
    const TextView rest = text.substr(negative ? 1 : 0);
    if (!isNumeric(rest) || rest.find(u' ') != TextView::npos) return std::nullopt;
    const double value = leadingNumber(rest);
    return negative ? -value : value;
}

}  // namespace mailora
