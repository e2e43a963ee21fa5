/*
 * Compares two names for equality first, then looks for the shorter among the blank-separated
 * words of the longer, so either side may be the fuller one.
 */
#include "service/districtMatch.h"

namespace mailora {
namespace {

// Whether word is one of the blank-separated words of text.
bool isWholeWordOf(TextView word, TextView text) {
    for (size_t at = text.find(word); at != TextView::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        // "양구" is found in "덕양구" at 1, but no blank precedes it, so the search goes on.
        if ((at == 0 || text[at - 1] == u' ') && (end == text.size() || text[end] == u' '))
            return true;
    }
    return false;
}

}  // namespace

bool districtMatches(TextView field, TextView requested) {
    if (requested.empty() || field == requested) return true;
    if (field.empty()) return false;
    return field.size() > requested.size() ? isWholeWordOf(requested, field)
                                           : isWholeWordOf(field, requested);
}

}  // namespace mailora
