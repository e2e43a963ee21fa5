/*
 * Recognises district words by how they begin, within the list chosen for a city, and tells which
 * of the resulting keys stand for a whole city. The lookups share one table, whose rows carry both
 * the beginnings and the form of key to build.
 */
#include "engine/rules/districtLists.h"

#include <algorithm>

namespace mailora {
namespace {

using enum DistrictWord::Form;

constexpr DistrictWord rows[] = {
    // list, how the word begins, form, key
    {u"경기", {u"권선", u"장안", u"팔달"}, cityKey, u"수원시 "},
    {u"경기",
     {u"덕양", u"일산", u"소사", u"오정", u"원미", u"분당", u"수정", u"중원", u"만안", u"단원",
      u"상록"},
     ownKey,
     {}},
    {u"청주", {u"상당", u"흥덕"}, ownKey, {}},
    {u"전주", {u"완산", u"덕진"}, ownKey, {}},
    {u"포항", {u"남", u"북"}, letterInCity, u"포항시 "},
};

bool takes(const DistrictWord& row, TextView word) {
    // The beginnings 남 and 북 are single letters and would also take dong names, so 남구 passes but a
    // word such as 북동 is refused.
    if (row.form == letterInCity && endsWith(word, u"동")) return false;
    return std::ranges::any_of(row.beginnings,
                               [word](TextView beginning) { return startsWith(word, beginning); });
}

}  // namespace

std::span<const DistrictWord> districtLists() {
    return rows;
}

const DistrictWord* findDistrictWord(TextView list, TextView word) {
    for (const DistrictWord& row : rows)
        if (row.list == list && takes(row, word)) return &row;
    return nullptr;
}

bool isDistrictCityKey(TextView key) {
    // The form is tested as well as the key: "수원시 " with its blank qualifies, but "포항시 " does not,
    // being a letterInCity key.
    return std::ranges::any_of(
        rows, [key](const DistrictWord& row) { return row.form == cityKey && row.key == key; });
}

}  // namespace mailora
