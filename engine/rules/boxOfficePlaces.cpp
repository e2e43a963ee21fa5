#include "engine/rules/boxOfficePlaces.h"

namespace mailora {
namespace {

struct BoxOfficePlace {
    enum class Key {
        fieldStart,    // the name begins a book field
        addressStart,  // the address's first two characters and the name
    };

    TextView place;  // the first two characters of the office's name
    Key key;
};

using enum BoxOfficePlace::Key;

constexpr BoxOfficePlace rows[] = {
    // place, key
    {u"서울", fieldStart},   {u"부산", fieldStart}, {u"광주", fieldStart}, {u"대전", fieldStart},
    {u"대구", fieldStart},   {u"울산", fieldStart}, {u"전주", fieldStart}, {u"인천", fieldStart},
    {u"부천", fieldStart},   {u"수원", fieldStart}, {u"안양", fieldStart}, {u"청주", fieldStart},
    {u"강서", addressStart},
};

}  // namespace

SearchKey boxOfficeKey(const Text& name, TextView address) {
    const Text place = left(name, 2);
    for (const BoxOfficePlace& row : rows) {
        if (place != row.place) continue;
        return row.key == fieldStart ? SearchKey(u"", name) : SearchKey(left(address, 2) + name);
    }
    return SearchKey(name);
}

}  // namespace mailora
