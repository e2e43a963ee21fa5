#pragma once
// How a rename reports itself to the batch run: with the new name as the row's notice, with the
// changed flag alone, or not at all (a mere change of spelling).

#include "engine/addressTokens.h"

namespace mailora {

enum class RenameMark { withNotice, flagOnly, silent };

inline void reportRename(AddressTokens& tokens, RenameMark mark, TextView newName) {
    switch (mark) {
        case RenameMark::withNotice:
            tokens.markChanged(newName);
            break;
        case RenameMark::flagOnly:
            tokens.markChanged();
            break;
        case RenameMark::silent:
            break;
    }
}

}  // namespace mailora
