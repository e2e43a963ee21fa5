/*
 * Decides whether a rename row applies by testing its text against the part of the address its
 * kind selects, without changing the tokens.
 */
#include "engine/rules/rowCondition.h"

#include "engine/rules/wordAfter.h"

namespace mailora {

bool RowCondition::holdsFor(const AddressTokens& tokens, int k) const {
    switch (kind) {
        case Kind::always:
            return true;
        case Kind::previousIs:
            // The whole previous word must equal the text here, while previousContains accepts it
            // anywhere inside.
            return tokens.word(k - 1) == text;
        case Kind::previousContains:
            return contains(tokens.word(k - 1), text);
        case Kind::nextDoesNotEndIn:
            return !endsWith(wordAfter(tokens, k), text);
        case Kind::provinceContains:
            return contains(tokens.province(), text);
        case Kind::fullAddressContains:
            return contains(tokens.fullAddress, text);
        case Kind::fullAddressLacks:
            return !contains(tokens.fullAddress, text);
    }
    return false;
}

}  // namespace mailora
