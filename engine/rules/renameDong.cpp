#include "engine/rules/renameDong.h"

#include <algorithm>
#include <initializer_list>

#include "engine/bookFields.h"
#include "engine/rules/dongFieldMarkers.h"
#include "engine/rules/dongRenames.h"
#include "engine/wordTests.h"

namespace mailora {
namespace {

// Spellings recognised by the last three characters of the token; at most one applies. Returns
// the token as it stands when none does.
Text applyEndingPattern(AddressTokens& tokens, TextView token) {
    const Text ending = right(token, 3);
    const int length = static_cast<int>(token.size());
    if (oneOf(ending, {u"동1동", u"동2동", u"동3동", u"동4동"})) {
        // 신당동1동: the 동 written before the number goes.
        tokens.markChanged();
        return left(token, length - 3) + right(token, 2);
    }
    if (oneOf(ending, {u"성1가", u"성2가", u"성3가", u"성4가"})) {
        if (!startsWith(token, u"수성")) return Text(token);
        tokens.markChanged();
        return u"수성동" + right(token, 2);
    }
    if (oneOf(ending, {u"1가동", u"2가동"})) {
        if (!startsWith(token, u"중로")) return Text(token);
        tokens.markChanged();
        return replaceFirst(1, token, u"가동", u"동");
    }
    if (ending == u"하일동") {
        tokens.markChanged(u"강일동");
        return u"강일동";
    }
    if (oneOf(ending, {u"·3동", u"·2동", u"·8동", u"·7동"})) {
        // 상계6·7동 is written 상계6.7동 in the book.
        return left(token, length - 3) + u"." + right(token, 2);
    }
    return Text(token);
}

}  // namespace

Text renameDong(AddressTokens& tokens, int k) {
    const Text token = tokens.word(k);
    Text d = applyEndingPattern(tokens, token);

    if (findDongFieldMarker(tokens, d, k)) d = fieldEndNeedle(d);

    const DongRename* row = findDongRename(token);
    if (!row || !row->condition.holdsFor(tokens, k)) return d;
    Text renamed = row->newName.applyTo(token);
    reportRename(tokens, row->mark, renamed);
    return renamed;
}

}  // namespace mailora
