/*
 * Turns postcode book records into address lines. addressSamples walks the book in evenly spaced
 * steps, splits a record with fieldsOf, and lets the record's fields decide which forms come out:
 * post-office box, village lot, plain lot or building. Numbers the book doesn't give come from one
 * Random passed by reference, so the output depends on the exact order of draws; an added or moved
 * draw changes the lines after it. decomposedHangul stands apart and works on text alone.
 */
#include "tests/support/addressSamples.h"

#include <array>
#include <cstdint>
#include <utility>

namespace mailora::testing {
namespace {

constexpr size_t fieldCount = 7;
using Fields = std::array<Text, fieldCount>;

// The first seven fields of a record; a field that no "^" ends counts as empty.
Fields fieldsOf(const Text& record) {
    // recordFields gives one entry more than there are carets, and that last entry is dropped
    // here: "a^b^c" fills f[0] and f[1] and leaves f[2] empty.
    std::vector<Text> all = recordFields(record);
    Fields f;
    for (size_t i = 0; i < fieldCount && i + 1 < all.size(); ++i) f[i] = std::move(all[i]);
    return f;
}

struct LongName {
    const char16_t* shortName;
    const char16_t* longName;
};
constexpr LongName longProvinces[] = {
    {u"서울", u"서울특별시"},     {u"부산", u"부산광역시"}, {u"대구", u"대구광역시"},
    {u"인천", u"인천광역시"},     {u"광주", u"광주광역시"}, {u"대전", u"대전광역시"},
    {u"울산", u"울산광역시"},     {u"경기", u"경기도"},     {u"강원", u"강원도"},
    {u"충북", u"충청북도"},       {u"충남", u"충청남도"},   {u"전북", u"전라북도"},
    {u"전남", u"전라남도"},       {u"경북", u"경상북도"},   {u"경남", u"경상남도"},
    {u"제주", u"제주특별자치도"},
};

// A name missing from the table comes back unchanged, so the caller needn't check.
Text longProvince(const Text& p) {
    for (const LongName& n : longProvinces)
        if (p == n.shortName) return n.longName;
    return p;
}

// A small deterministic generator, so that runs compare like with like.
struct Random {
    // Must not be zero: shifts and xors of zero stay zero, and next() would repeat it forever.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<uint32_t>(state >> 11);
    }
    // Gives 0 to n - 1. For n = 0 it returns 0 without a draw, so the sequence does not move.
    uint32_t below(uint32_t n) { return n ? next() % n : 0; }
};

// The first number a lot range names (산12∼20 gives 산12), with a sub-number when it has one.
Text lotFrom(const Text& range, Random& rnd) {
    Text lot;
    size_t i = 0;
    if (range.starts_with(u"산")) lot = u"산", i = 1;
    size_t start = i;
    while (i < range.size() && range[i] >= u'0' && range[i] <= u'9') ++i;
    // A range with no leading digits gives an empty lot, again without a draw.
    if (i == start) return {};
    lot += range.substr(start, i - start);
    // About half the lots get a sub-number from 1 to 9, such as 산12-3.
    if (rnd.below(2)) lot += u"-" + Text(1, static_cast<char16_t>(u'1' + rnd.below(9)));
    return lot;
}

// The first block a building's range names: 현대아파트(101∼110동) gives 현대아파트 and 101동.
void splitBlock(const Text& building, Text& name, Text& block) {
    size_t open = building.find(u'(');
    // Without a bracket open is npos, and substr then copies the whole building.
    name = building.substr(0, open);
    block.clear();
    if (open == Text::npos) return;
    size_t i = open + 1;
    while (i < building.size() && building[i] >= u'0' && building[i] <= u'9') ++i;
    // For 현대아파트(101∼110동) open is 5 and i stops at 9, so three digits are taken from position 6. A
    // bracket that doesn't start with a digit leaves block empty.
    if (i > open + 1) block = building.substr(open + 1, i - open - 1) + u"동";
}

}  // namespace

// An empty record still gives one empty field, so the result is never empty.
std::vector<Text> recordFields(TextView record) {
    std::vector<Text> fields;
    size_t from = 0;
    for (size_t caret; (caret = record.find(u'^', from)) != TextView::npos; from = caret + 1)
        fields.emplace_back(record.substr(from, caret - from));
    fields.emplace_back(record.substr(from));
    return fields;
}

std::vector<Text> addressSamples(const PostcodeBook& book, size_t count) {
    std::vector<Text> out;
    if (book.count() == 0) return out;
    // One record adds at most seven lines, and count is checked only between records, so the
    // result can pass count by up to six.
    out.reserve(count + 8);
    Random rnd;
    // A quarter of count is the number of records aimed at per pass. With 50000 records and count
    // 1000, step is 50000 / 251 = 199.
    const size_t step = std::max<size_t>(1, book.count() / (count / 4 + 1));
    for (size_t pass = 0; out.size() < count && pass < 16; ++pass) {
        // Records are numbered from 1. Each pass starts at another offset, so later passes reach
        // other records: with step 199, pass 0 starts at record 1 and pass 1 at 7919 % 199 + 1 =
        // 159.
        for (size_t r = (pass * 7919) % step + 1;
             r <= static_cast<size_t>(book.count()) && out.size() < count; r += step) {
            const Fields f = fieldsOf(book.record(static_cast<int>(r)));
            const Text& province = f[1];
            const Text& district = f[2];
            const Text& town = f[3];
            const Text& village = f[4];
            const Text& range = f[5];
            const Text& building = f[6];
            const Text area = province + u" " + district + u" " + town;
            if (town.find(u"사서함") != Text::npos) {
                // Cuts the three characters of 사서함 off the end of the town, to set the word apart
                // with a space.
                out.push_back(district + u" " + town.substr(0, town.size() - 3) + u" 사서함 " +
                              lotFrom(range, rnd));
                out.push_back(province + u" 사서함 " + numberText(1 + rnd.below(300)) + u"호");
                continue;
            }
            if (village == u"사서함") {
                out.push_back(area + u" 사서함 " + lotFrom(range, rnd));
                continue;
            }
            out.push_back(area);
            out.push_back(longProvince(province) + district + u" " + town);  // glued
            if (!village.empty()) {
                out.push_back(area + u" " + village + u" " + lotFrom(range, rnd));
                out.push_back(area + village);  // glued village
            } else if (!range.empty()) {
                out.push_back(area + u" " + lotFrom(range, rnd) + u"번지");
            }
            if (!building.empty()) {
                Text name, block;
                splitBlock(building, name, block);
                Text line = area + u" " + name;
                if (!block.empty())
                    line += u" " + block + u" " + numberText(101 + rnd.below(15)) + u"호";
                out.push_back(line);
                // Misspelt and abbreviated forms the clean-up rules know.
                Text apt = name;
                size_t a = apt.find(u"아파트");
                if (a != Text::npos) apt.replace(a, 3, u"APT");
                // The block follows with no space, as in 현대APT101동.
                out.push_back(province + u" " + district + u" " + town + u" " + apt + block);
            }
            if (rnd.below(8) == 0) out.push_back(u"(" + area + u"-" + numberText(rnd.below(99)));
        }
    }
    return out;
}

Text decomposedHangul(TextView text) {
    Text out;
    for (char16_t c : text) {
        // Works on single UTF-16 units; surrogates lie above 0xD7A3 and pass through unchanged.
        if (c < 0xAC00 || c > 0xD7A3) {
            out += c;
            continue;
        }
        // The syllables are ordered by initial, vowel and final, with 21 vowels and 28 finals. For
        // 한 (0xD55C) s is 10588: initial 18, vowel 0, final 4, giving 0x1112, 0x1161, 0x11AB.
        const int s = c - 0xAC00;
        out += static_cast<char16_t>(0x1100 + s / (21 * 28));
        out += static_cast<char16_t>(0x1161 + s % (21 * 28) / 28);
        // Final 0 means the syllable has none, so 가 gives two jamo.
        if (s % 28 != 0) out += static_cast<char16_t>(0x11A7 + s % 28);
    }
    return out;
}

}  // namespace mailora::testing
