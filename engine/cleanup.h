#pragma once
// Literal rewrites that bring addresses and book lines to one spelling before they are compared.

#include "base/text.h"
#include "engine/candidateList.h"

namespace mailora {

// Eighteen whole-text replacements applied to every book line and to the key, building and
// village before a search.
Text normalizeBookLine(TextView text);

// The clean-up an address line gets before it is split into words: brackets, slashes,
// abbreviations, dong spellings, spelling variants and an unclosed bracket.
Text cleanAddressText(TextView text);

// Removes the number written before word, and the word: 주공2단지 with 단지 gives 주공. The text is
// unchanged when the word is absent or has no number before it.
Text stripNumberBefore(TextView text, TextView word);

// count() when every candidate agrees with the first on province, district and the first
// character of the town; otherwise 0, and the list is emptied.
int candidatesAgree(CandidateList& candidates);

}  // namespace mailora
