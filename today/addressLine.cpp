/*
 * Reads an address line word by word from the left and sorts it into a road, lot or building name
 * query, which TodayStore::line() passes to the matching lookup. One index moves over the words:
 * province, district and township are each taken only if the word fits, and the word after them
 * decides between road and lot. What fits no form stays Kind::none.
 */
#include "today/addressLine.h"

#include <vector>

#include "engine/provinces.h"
#include "today/provinceKey.h"
#include "today/utf8Text.h"

namespace mailora::today {
namespace {

// A word needs at least one character before the ending, so a lone "구" or "리" does not match.
bool endsIn(TextView word, std::initializer_list<char16_t> last) {
    if (word.size() < 2) return false;
    for (char16_t c : last)
        if (word.back() == c) return true;
    return false;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// "12", "12-3", "12번지", "12-3번지": false when word is no number.
bool readNumber(TextView word, int& main, int& sub) {
    for (TextView tail : {TextView(u"번지"), TextView(u"번")})
        if (word.ends_with(tail)) word.remove_suffix(tail.size());
    std::size_t i = 0;
    auto digits = [&](int& out) {
        const std::size_t start = i;
        long v = 0;
        // Stops after six digits to bound the value; a seventh is left over, and the final length
        // test then rejects the word.
        while (i < word.size() && isDigit(word[i]) && i - start < 6)
            v = v * 10 + (word[i++] - u'0');
        out = static_cast<int>(v);
        return i > start;
    };
    sub = 0;
    if (!digits(main)) return false;
    if (i < word.size() && word[i] == u'-') {
        ++i;
        if (!digits(sub)) return false;
    }
    return i == word.size();
}

// The line ends at the first comma, even one inside brackets, and bracketed text is dropped: "테헤란로
// 152 (역삼동), 3층" gives "테헤란로" and "152".
std::vector<Text> wordsOf(TextView line) {
    Text cleaned;
    int depth = 0;
    for (char16_t c : line) {
        if (c == u',') break;
        if (c == u'(')
            ++depth;
        else if (c == u')')
            depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0)
            cleaned += c;
    }
    std::vector<Text> words;
    Text word;
    for (char16_t c : cleaned) {
        if (c == u' ' || c == u'\t' || c == u'\u3000') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is built.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

SplitAddress splitAddressLine(TextView line, bool placeOnly) {
    const std::vector<Text> words = wordsOf(line);
    std::size_t i = 0;
    Text province, district, township;
    if (i < words.size()) {
        const Text key = toText(provinceKey(toUtf8(words[i])));
        if (key.size() == 2 && isProvinceAbbreviation(key)) province = words[i++];
    }
    if (i < words.size() && endsIn(words[i], {u'시', u'군', u'구'})) {
        district = words[i++];
        // A city can have districts of its own: "성남시 분당구" becomes one district of two words.
        if (district.back() == u'시' && i < words.size() && endsIn(words[i], {u'구'}))
            district += u" " + words[i++];
    }
    if (i < words.size() && endsIn(words[i], {u'읍', u'면'})) township = words[i++];

    SplitAddress out;
    if (i >= words.size()) {
        if (placeOnly && !township.empty()) {
            out.kind = SplitAddress::Kind::lot;
            out.lot = {province, district, township, {}};
        }
        return out;
    }
    const Text& next = words[i];
    if (endsIn(next, {u'로', u'길'})) {
        RoadQuery q{province, district, township, next};
        ++i;
        if (i < words.size() && words[i] == u"지하") {
            q.underground = true;
            ++i;
        }
        // readNumber() stands first so that a number that is present gets filled in even when
        // placeOnly would accept the road without one.
        if ((i < words.size() && readNumber(words[i], q.main, q.sub)) || placeOnly) {
            out.kind = SplitAddress::Kind::road;
            out.road = q;
        }
        return out;
    }
    // Without a township the current word has to be the town itself; with one, the township is the
    // town and a following 리 is optional.
    LotQuery q{province, district, township.empty() ? next : township, {}};
    if (township.empty()) {
        if (!endsIn(next, {u'동', u'가', u'리', u'읍', u'면'})) return out;
        ++i;
    } else if (endsIn(next, {u'리'})) {
        q.village = next;
        ++i;
    }
    if (i < words.size() && words[i] == u"산") {
        q.mountain = true;
        ++i;
    }
    if (i < words.size()) {
        TextView number = words[i];
        // Handles "산12-3" written together, giving mountain, 12 and 3. The digit test keeps a
        // building name that merely begins with 산 whole.
        if (number.starts_with(u"산") && number.size() > 1 && isDigit(number[1])) {
            q.mountain = true;
            number.remove_prefix(1);
        }
        if (readNumber(number, q.main, q.sub)) {
            out.kind = SplitAddress::Kind::lot;
            out.lot = q;
            return out;
        }
        // No number follows the town, so the remaining words are joined again with single spaces
        // as the building name.
        Text name;
        for (; i < words.size(); ++i) name += (name.empty() ? u"" : u" ") + words[i];
        out.kind = SplitAddress::Kind::name;
        out.name = {province, district, q.village.empty() ? q.town : q.town, name};
    } else if (placeOnly) {
        out.kind = SplitAddress::Kind::lot;
        out.lot = q;
    }
    return out;
}

// placeOnly stays false here, so a road or town alone gets an empty answer and no lookup.
TodayAnswer TodayStore::line(TextView address) {
    const SplitAddress split = splitAddressLine(address);
    switch (split.kind) {
        case SplitAddress::Kind::road:
            return road(split.road);
        case SplitAddress::Kind::lot:
            return lot(split.lot);
        case SplitAddress::Kind::name:
            return building(split.name);
        case SplitAddress::Kind::none:
            break;
    }
    return {};
}

}  // namespace mailora::today
