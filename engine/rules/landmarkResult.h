#pragma once
// How a landmark rule forms its result from the rule's text.

namespace mailora {

enum class LandmarkResult {
    fixed,        // the rule's text is the result
    replaceName,  // building with the first occurrence of the tested name replaced by the text
};

}  // namespace mailora
