#pragma once
// What the benchmarks share: a steady clock read in seconds, and a prompter that answers every
// message with OK and keeps the last one.

#include <chrono>
#include <functional>

#include "base/prompter.h"

namespace mailora::testing {

using BenchClock = std::chrono::steady_clock;

// Seconds since start.
inline double since(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// Seconds the work takes.
inline double seconds(const std::function<void()>& work) {
    const auto start = BenchClock::now();
    work();
    return since(start);
}

class SilentPrompter : public Prompter {
  public:
    MessageAnswer ask(const Message& message) override {
        last = message;
        return MessageAnswer::ok;
    }
    Message last;
};

}  // namespace mailora::testing
