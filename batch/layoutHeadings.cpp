#include "batch/layoutHeadings.h"

#include <algorithm>

#include "engine/inputText.h"

namespace mailora {

namespace {

// Full-width ASCII forms and the ideographic space as their plain forms.
char16_t narrowed(char16_t c) {
    if (c >= u'\uff01' && c <= u'\uff5e') return static_cast<char16_t>(c - u'\uff01' + u'!');
    if (c == u'\u3000') return u' ';
    return c;
}

constexpr std::u16string_view openBrackets = u"([{<〈《「『【〔";
constexpr std::u16string_view closeBrackets = u")]}>〉》」』】〕";

bool isOpenBracket(char16_t c) {
    return openBrackets.find(c) != std::u16string_view::npos;
}

bool isCloseBracket(char16_t c) {
    return closeBrackets.find(c) != std::u16string_view::npos;
}

// Blanks, punctuation and marks: what people put around a heading's words.
bool isDecoration(char16_t c) {
    if (c <= u' ') return true;
    if (c < 0x7f)
        return !(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z');
    return (c >= 0x00a0 && c <= 0x00bf) || c == 0x00d7 || (c >= 0x2000 && c <= 0x206f) ||
           (c >= 0x2190 && c <= 0x21ff) || (c >= 0x25a0 && c <= 0x27bf) ||
           (c >= 0x3000 && c <= 0x303f) || c == 0x30fb || c == 0xff65 || c == 0xfeff;
}

// The key with the brackets' contents dropped (withContents false) or kept; decomposed Hangul
// composed first, as an address is.
Text keyOf(TextView heading, bool withContents) {
    Text key;
    int depth = 0;
    for (char16_t raw : composedHangul(heading)) {
        const char16_t c = narrowed(raw);
        if (isOpenBracket(c)) {
            ++depth;
            continue;
        }
        if (isCloseBracket(c)) {
            depth = std::max(depth - 1, 0);
            continue;
        }
        if (depth > 0 && !withContents) continue;
        if (isDecoration(c)) continue;
        key += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return key;
}

std::optional<LayoutRole> roleOfKey(const Text& key) {
    for (const ColumnRole& r : columnRoles())
        for (TextView h : r.headings)
            if (h == key) return r.role;
    return std::nullopt;
}

// The key that names a role: the heading without its brackets' contents when that names one,
// else with them.
Text roleKeyOf(TextView heading) {
    Text bare = keyOf(heading, false);
    if (!bare.empty() && roleOfKey(bare)) return bare;
    return keyOf(heading, true);
}

}  // namespace

Text headingKey(TextView heading) {
    return keyOf(heading, true);
}

std::optional<LayoutRole> roleOfHeading(TextView heading) {
    return roleOfKey(roleKeyOf(heading));
}

AddressScheme addressSchemeOfHeading(TextView heading) {
    const Text key = roleKeyOf(heading);
    const auto among = [&](std::span<const TextView> keys) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    if (among(roadAddressHeadingKeys())) return AddressScheme::road;
    if (among(lotAddressHeadingKeys())) return AddressScheme::lot;
    return AddressScheme::plain;
}

std::vector<TextView> headingsOfRole(LayoutRole role) {
    const auto headings = columnRole(role).headings;
    return {headings.begin(), headings.end()};
}

}  // namespace mailora
