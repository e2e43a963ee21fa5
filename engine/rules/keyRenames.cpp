/*
 * Replaces a search key that is listed in full by its current form and reports the rename with the
 * row's mark.
 */
#include "engine/rules/keyRenames.h"

#include "engine/rules/renameMark.h"

namespace mailora {
namespace {

struct KeyRename {
    TextView former;
    TextView current;
    RenameMark mark;
};

constexpr KeyRename rows[] = {
    // former key, current key, mark
    {u"제주시^삼도일동", u"제주시^삼도1동", RenameMark::silent},
    {u"덕진구^서노송동", u"완산구^서노송동", RenameMark::flagOnly},
};

}  // namespace

void renameKey(Text& key, AddressTokens& t) {
    for (const KeyRename& row : rows) {
        // The whole key must be equal, so a longer key that merely begins with 제주시^삼도일동 is left
        // alone.
        if (key != row.former) continue;
        key = Text(row.current);
        reportRename(t, row.mark, row.current);
        return;
    }
}

}  // namespace mailora
