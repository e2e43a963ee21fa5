#pragma once
// How a rename row builds the new name from the former one: a fixed name, or a rule on the
// former name's characters, so that one row can cover a family of former names.

#include "base/text.h"

namespace mailora {

struct NameRule {
    enum class Form { fixed, firstChars, firstCharsAndLast, everyReplaced, lastCharReplaced };

    Form form;
    int count = 0;
    TextView text;
    TextView replacement;

    Text applyTo(TextView former) const;
};

// The name itself, whatever the former name was.
constexpr NameRule named(TextView name) {
    return {NameRule::Form::fixed, 0, name, {}};
}
// The first n characters, followed by suffix.
constexpr NameRule firstChars(int n, TextView suffix = {}) {
    return {NameRule::Form::firstChars, n, suffix, {}};
}
// The first n characters, followed by the last character.
constexpr NameRule firstCharsAndLast(int n) {
    return {NameRule::Form::firstCharsAndLast, n, {}, {}};
}
// The former name with every occurrence of find replaced by replacement.
constexpr NameRule everyReplaced(TextView find, TextView replacement) {
    return {NameRule::Form::everyReplaced, 0, find, replacement};
}
// The former name with every occurrence of find removed.
constexpr NameRule everyRemoved(TextView find) {
    return everyReplaced(find, {});
}
// The former name with its last character replaced by text.
constexpr NameRule lastCharReplacedBy(TextView text) {
    return {NameRule::Form::lastCharReplaced, 0, text, {}};
}

}  // namespace mailora
