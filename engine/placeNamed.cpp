#include "engine/placeNamed.h"

#include "engine/bookFields.h"
#include "engine/cleanup.h"
#include "engine/provinces.h"
#include "engine/rules/districtNames.h"
#include "engine/rules/dongRenames.h"
#include "engine/rules/readBookNames.h"
#include "engine/wordTests.h"

namespace mailora {
namespace {

// The word without a lot glued to its end (개포동12, 작전동136번지, 유금리123-4).
TextView placePart(TextView w) {
    if (w.ends_with(u"번지")) w.remove_suffix(2);
    while (!w.empty() && (isDigit(w.back()) || w.back() == u'-')) w.remove_suffix(1);
    return w;
}

bool startsWithHangul(TextView w) {
    return !w.empty() && isHangul(w.front());
}

bool isDistrictWord(TextView w) {
    return isDistrictName(w) ||
           isNewerDistrictWord(w, [](TextView city) { return isDistrictName(city); });
}

// A district written whole, without its 시, 군 or 구 (강남, 경주), or as the district index
// names it.
bool namesDistrict(TextView w, const DistrictIndex& index) {
    if (w.size() < 2 || !startsWithHangul(w)) return false;
    if (isDistrictWord(w)) return true;
    for (const char16_t* suffix : {u"시", u"군", u"구"})
        if (isDistrictWord(Text(w) + suffix)) return true;
    for (const Text& line : index.lines) {
        const size_t second = line.find(u',', line.find(u',') + 1);
        if (second == Text::npos) continue;
        const TextView full = TextView(line).substr(second + 1);
        if (w == full || (full.size() > 2 && w == full.substr(0, full.size() - 1))) return true;
    }
    return false;
}

bool bookHolds(const BookSearch& search, TextView needle, bool (*accepts)(char16_t)) {
    bool found = false;
    search.forEachContaining(needle, [&](int, const Text& record) {
        for (size_t at = record.find(needle); at != Text::npos; at = record.find(needle, at + 1)) {
            const size_t after = at + needle.size();
            if (after < record.size() && accepts(record[after])) {
                found = true;
                return false;
            }
        }
        return true;
    });
    return found;
}

bool isCaret(char16_t c) {
    return c == bookFieldSeparator;
}
bool isDigitOrDong(char16_t c) {
    return isDigit(c) || c == u'동' || c == u'본';
}

// A town or village the book files: the whole field, or for a numbered dong its other numbers
// (개포동 as 개포1동, 역삼2동 as 역삼동), for a numbered village its own (야당2리 as 야당리). A
// dong in a former name counts as its rename does.
bool namesTown(TextView w, const BookSearch& search) {
    if (w.size() < 2 || !startsWithHangul(w) ||
        !endsWithAny(w, {u'동', u'가', u'읍', u'면', u'리'}))
        return false;
    const Text field = normalizeBookLine(w);
    if (bookHolds(search, fieldNeedle(field), isCaret)) return true;
    if (findDongRename(w)) return true;
    const char16_t suffix = field.back();
    Text stem = field.substr(0, field.size() - 1);
    while (!stem.empty() && isDigit(stem.back())) stem.pop_back();
    if (stem.size() < 2) return false;
    if (suffix == u'동') return bookHolds(search, fieldStartNeedle(stem), isDigitOrDong);
    if (suffix == u'리') return bookHolds(search, fieldNeedle(stem + u"리"), isCaret);
    return false;
}

}  // namespace

bool namesAPlace(TextView address, const SearchContext& context) {
    bool first = true;
    for (size_t from = 0; from < address.size();) {
        size_t space = address.find(u' ', from);
        if (space == TextView::npos) space = address.size();
        const TextView word = address.substr(from, space - from);
        from = space + 1;
        if (word.empty()) continue;
        if (first && word.size() >= 2 &&
            (isProvinceAbbreviation(word.substr(0, 2)) || isLongProvincePrefix(word.substr(0, 2))))
            return true;
        first = false;
        const TextView place = placePart(word);
        if (namesDistrict(place, context.index) || namesTown(place, context.search)) return true;
    }
    return false;
}

}  // namespace mailora
