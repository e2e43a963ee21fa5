#pragma once
// How a landmark rule forms its result from the rule's text.

namespace mailora {

enum class LandmarkResult {
    fixed,        // the rule's text is the result
    endsField,    // the rule's text pinned to the end of a book field (a longer name starts so)
    startsField,  // the rule's text pinned to the start of a book field
    replaceName,  // building with the first occurrence of the tested name replaced by the text
};

}  // namespace mailora
