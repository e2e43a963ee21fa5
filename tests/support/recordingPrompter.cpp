/*
 * Records the message, runs the hook, then looks for an answer, so onShow already finds the box in
 * shown() and can still append its answer.
 */
#include "tests/support/recordingPrompter.h"

namespace mailora::testing {

MessageAnswer RecordingPrompter::ask(const Message& message) {
    shown_.push_back(message);
    if (onShow) onShow(message);
    // Used answers stay in place behind next_; one appended later serves the next box.
    if (next_ < answers.size()) return answers[next_++];
    switch (message.buttons) {
        case MessageButtons::ok:
        case MessageButtons::okCancel:
        case MessageButtons::continueCancel:
            return MessageAnswer::ok;
        case MessageButtons::yesNo:
            return MessageAnswer::yes;
        case MessageButtons::retryCancel:
            return MessageAnswer::retry;
        case MessageButtons::saveDiscardCancel:
            return MessageAnswer::save;
    }
    return MessageAnswer::ok;
}

}  // namespace mailora::testing
