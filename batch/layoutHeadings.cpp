#include "batch/layoutHeadings.h"

namespace mailora {

namespace {

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00a0' || c == u'\u3000';
}

}  // namespace

Text headingKey(TextView heading) {
    Text key;
    for (char16_t c : heading) {
        if (isBlank(c)) continue;
        key += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return key;
}

std::optional<LayoutRole> roleOfHeading(TextView heading) {
    const Text key = headingKey(heading);
    for (const ColumnRole& r : columnRoles())
        for (TextView h : r.headings)
            if (h == key) return r.role;
    return std::nullopt;
}

std::vector<TextView> headingsOfRole(LayoutRole role) {
    const auto headings = columnRole(role).headings;
    return {headings.begin(), headings.end()};
}

}  // namespace mailora
