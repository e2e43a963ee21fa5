#include "engine/cleanup.h"

#include "engine/bookFields.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace mailora {
namespace {

struct Rewrite {
    const char16_t* find;
    const char16_t* replacement;
};

// Applied in order, every occurrence, each on the result of the one before. "(주)" goes before
// "주)" so that a complete marker disappears whole.
constexpr Rewrite bookLineRewrites[] = {
    {u"곳", u"곶"},
    {u"불노", u"불로"},
    {u"도시개발공사", u"도개공"},
    {u"유엔", u"유앤"},
    {u"센타", u"센터"},
    {u"훼밀리", u"훼미리"},
    {u"(주)", u""},
    {u"주)", u""},
    {u"㈜", u""},
    {u"전라남도", u"전남"},
    {u"부영사랑으로", u"부영"},
    {u"북일동", u"북1동"},
    {u"도일동", u"도1동"},
    {u"도이동", u"도2동"},
    {u"라일동", u"라1동"},
    {u"라이동", u"라2동"},
    {u"라삼동", u"라3동"},
    {u"이천일", u"2001"},
};

// Groups of cleanAddressText. In a first-match group only the first rule whose text is present
// fires; every rule replaces the first occurrence only.
struct RewriteGroup {
    bool firstMatch;
    std::initializer_list<Rewrite> rules;
};

const RewriteGroup addressGroups[] = {
    {false, {{u"( ", u"("}, {u" )", u")"}}},
    {true, {{u" / ", u"/"}, {u" /", u"/"}, {u"/ ", u"/"}}},
    {true,
     {{u"APT.", u"아파트"},
      {u"A.P.T", u"아파트"},
      {u"APT", u"아파트"},
      {u"A ", u"아파트 "},
      {u"BLDG.", u"빌딩"},
      {u"BLDG", u"빌딩"},
      {u"B/D", u"빌딩"},
      {u"@", u"아파트"},
      {u"ⓐ", u"아파트"},
      {u"훼밀리", u"훼미리"},
      {u"(아)", u"아파트"}}},
    {true,
     {{u"팔곡2동", u"팔곡이동"},
      {u"팔곡1동", u"팔곡일동"},
      {u"동부이촌", u"이촌1"},
      {u"서부이촌", u"이촌2"}}},
    {true, {{u"센타", u"센터"}, {u"쎈타", u"센터"}, {u"갈곳", u"갈곶"}}},
};

}  // namespace

Text normalizeBookLine(TextView text) {
    // Most book lines hold none of the texts: test each rule only when its first character
    // occurs, so a load does not run eighteen searches over every line.
    static const std::vector<int8_t> ruleGroupOf = [] {
        std::vector<int8_t> group(65536, -1);
        int8_t next = 0;
        for (const Rewrite& r : bookLineRewrites)
            if (group[r.find[0]] < 0) group[r.find[0]] = next++;
        return group;
    }();
    auto mark = [](uint32_t& present, TextView chars) {
        for (char16_t c : chars)
            if (ruleGroupOf[c] >= 0) present |= 1u << ruleGroupOf[c];
    };
    uint32_t present = 0;
    mark(present, text);
    Text out(text);
    if (present == 0) return out;
    for (const Rewrite& r : bookLineRewrites) {
        if (!(present & (1u << ruleGroupOf[r.find[0]])) || !contains(out, r.find)) continue;
        out = replaceAll(out, r.find, r.replacement);
        mark(present, r.replacement);  // it may bring in what a later rule looks for
    }
    return out;
}

Text cleanAddressText(TextView text) {
    Text out(text);
    for (const RewriteGroup& group : addressGroups) {
        for (const Rewrite& r : group.rules) {
            if (!contains(out, r.find)) continue;
            out = replaceFirst(1, out, r.find, r.replacement);
            if (group.firstMatch) break;
        }
    }
    // An unclosed bracket before a word becomes a blank; one before a number or a dong stays.
    int open = instr(out, u"(");
    if (open > 0 && !contains(out, u"동") && !contains(out, u"사)") &&
        !atMostNine(charAt(out, open + 1)))
        out = replaceFirst(1, out, u"(", u" ");
    return out;
}

Text stripNumberBefore(TextView text, TextView word) {
    int p = instr(text, word);
    int i = p - 1;
    while (i >= 1 && atMostNine(charAt(text, i))) --i;
    if (p == 0 || i == p - 1) return Text(text);
    return left(text, i) + mid(text, p + static_cast<int>(word.size()));
}

int candidatesAgree(CandidateList& candidates) {
    if (candidates.empty()) return 0;
    const Text& first = candidates[1];
    int a = instr(first, bookFieldSeparatorText);
    int b = a + 1;
    int c = instr(b + 3, first, bookFieldSeparatorText);
    Text key = mid(first, b, c - b + 2);
    for (int i = 1; i <= candidates.count(); ++i) {
        if (!contains(candidates[i], key)) {
            candidates.clear();
            return 0;
        }
    }
    return candidates.count();
}

}  // namespace mailora
