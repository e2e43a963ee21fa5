/*
 * Compares the whole key, district and town, with each row and rewrites it in place on a match.
 */
#include "engine/rules/keyRenames.h"

#include "engine/rules/renameMark.h"

namespace mailora {
namespace {

struct KeyRename {
    TextView formerDistrict;
    TextView formerTown;
    TextView district;
    TextView town;
    RenameMark mark;
};

constexpr KeyRename rows[] = {
    // former district and town, current district and town, mark
    {u"제주시", u"삼도일동", u"제주시", u"삼도1동", RenameMark::silent},
    {u"덕진구", u"서노송동", u"완산구", u"서노송동", RenameMark::flagOnly},
};

}  // namespace

void renameKey(SearchKey& key, AddressTokens& t) {
    for (const KeyRename& row : rows) {
        if (key != SearchKey(row.formerDistrict, row.formerTown)) continue;
        key = SearchKey(row.district, row.town);
        // The key is already rewritten here, so the report carries the new name.
        reportRename(t, row.mark, key.joined());
        // Leaving after one rename keeps the new key from being matched against later rows.
        return;
    }
}

}  // namespace mailora
