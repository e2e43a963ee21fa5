/*
 * Keeps whole editor states on a bounded stack, so undoing hands back a complete state rather than
 * reversing a change.
 */
#include "labels/labelEditHistory.h"

namespace mailora::labels {

void LabelEditHistory::edited(const LabelEditState& before, const LabelEditState& after) {
    // An edit without effect would otherwise cost the user an undo that changes nothing.
    if (before == after) return;
    if (steps_.size() == depth) {
        steps_.erase(steps_.begin());
        dropped_ = true;
    }
    steps_.push_back(before);
}

LabelEditState LabelEditHistory::undo() {
    LabelEditState state = steps_.back();
    steps_.pop_back();
    return state;
}

}  // namespace mailora::labels
