/*
 * Builds a new name from the former one by the rule's form, leaving the former untouched; an
 * unlisted form returns it unchanged.
 */
#include "engine/rules/nameRule.h"

namespace mailora {

Text NameRule::applyTo(TextView former) const {
    const int length = static_cast<int>(former.size());
    switch (form) {
        case Form::fixed:
            return Text(text);
        case Form::firstChars:
            return left(former, count) + Text(text);
        case Form::firstCharsAndLast:
            // With count 2, 신당1동 gives 신당 and 동, so 신당동.
            return left(former, count) + right(former, 1);
        case Form::everyReplaced:
            return replaceAll(former, text, replacement);
        case Form::lastCharReplaced:
            return left(former, length - 1) + Text(text);
    }
    return Text(former);
}

}  // namespace mailora
