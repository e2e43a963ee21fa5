/*
 * Replaces a county word by the city or county that took over its township, using the first row
 * that fits and marking the change.
 */
#include "engine/rules/countyMoves.h"

#include <initializer_list>

#include "engine/wordTests.h"

namespace mailora {
namespace {

struct CountyMove {
    const char16_t* countyPrefix;
    std::initializer_list<const char16_t*> townships;  // empty: any township
    const char16_t* city;
};

const CountyMove rows[] = {
    {u"북제주", {}, u"제주시"},
    {u"남제주", {}, u"서귀포시"},
    {u"괴산", {u"도안면", u"증평읍"}, u"증평군"},
    {u"논산", {u"두마면"}, u"계룡시"},
};

}  // namespace

Text moveCounty(AddressTokens& tokens, TextView county, TextView township) {
    for (const CountyMove& row : rows) {
        // The county is matched by its beginning, the township against the row's list: 괴산군 with
        // 증평읍 gives 증평군, but with an unlisted township it stays 괴산군 and nothing is marked.
        if (startsWith(county, row.countyPrefix) &&
            (row.townships.size() == 0 || oneOf(township, row.townships))) {
            tokens.markChanged(row.city);
            return row.city;
        }
    }
    return Text(county);
}

}  // namespace mailora
