/*
 * Finds the dongs that need a closing field separator, judging each by the word before it and, for
 * some, by the rest of the address.
 */
#include "engine/rules/dongFieldMarkers.h"

namespace mailora {
namespace {

constexpr DongFieldMarker rows[] = {
    // word before the dong, dong, further condition
    {previousIs(u"춘천시"), u"신동", fullAddressLacks(u"사서함")},
    {previousContains(u"김제"), u"황산동"},
    {previousContains(u"화성"), u"송산동"},
    {previousContains(u"창원"), u"북동"},
    {previousContains(u"나주"), u"성북동"},
};

}  // namespace

const DongFieldMarker* findDongFieldMarker(const AddressTokens& tokens, TextView dong, int k) {
    // Both conditions must hold: 신동 after 춘천시 matches unless the full address contains 사서함. Rows
    // without a further condition rely on always.
    for (const DongFieldMarker& row : rows)
        if (row.dong == dong && row.previous.holdsFor(tokens, k) && row.also.holdsFor(tokens, k))
            return &row;
    return nullptr;
}

}  // namespace mailora
