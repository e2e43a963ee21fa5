#pragma once
// A prompter for tests: keeps every message it was shown and answers from a script (ok, or the
// first button of the box, when the script has run out).

#include <functional>
#include <vector>

#include "base/prompter.h"

namespace mailora::testing {

class RecordingPrompter : public Prompter {
  public:
    MessageAnswer ask(const Message& message) override;

    const std::vector<Message>& shown() const { return shown_; }
    // Answers for the next boxes, in order.
    std::vector<MessageAnswer> answers;
    // Runs when a box is shown, before it is answered: for looking at the state at that moment.
    std::function<void(const Message&)> onShow;

  private:
    std::vector<Message> shown_;
    size_t next_ = 0;
};

}  // namespace mailora::testing
