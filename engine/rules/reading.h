#pragma once
// Which reading of an address a rule row serves: the tokeniser's, or the tolerant second reading
// that follows a missed match.

namespace mailora {

enum class Reading { first, second };

}  // namespace mailora
