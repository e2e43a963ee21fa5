#pragma once
// The progress line of a run on a terminal: rows done, pass, batches sent and the time so far,
// rewritten in place on standard error a few times a second.

#include <chrono>
#include <ostream>

#include "batch/runProgress.h"

namespace mailora {

class ConsoleProgress : public RunProgress {
  public:
    // Shows nothing unless enabled (standard error is a terminal).
    ConsoleProgress(std::ostream& out, bool enabled);
    void progressed(const RunProgressState& state) override;
    // Ends the line, so that what follows starts on a line of its own.
    void finish();

  private:
    std::ostream& out_;
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace mailora
