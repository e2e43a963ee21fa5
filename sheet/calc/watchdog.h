#pragma once
// Ends an office call that does not return in time, so that a hung office cannot block the
// program forever. Its thread is the only one besides the program's own.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace mailora::calc {

class Watchdog {
  public:
    // onTimeout runs on the watchdog's thread when an armed limit passes.
    explicit Watchdog(std::function<void()> onTimeout);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // True once a limit has passed and onTimeout ran.
    bool fired() const { return fired_; }

    // Arms the watchdog for a scope: limit 0 means no limit. Scopes nest; the inner limit holds
    // while it lasts.
    class Guard {
      public:
        Guard(Watchdog& watchdog, std::chrono::milliseconds limit);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

      private:
        Watchdog& watchdog_;
        std::optional<std::chrono::steady_clock::time_point> outer_;
    };

  private:
    void watch();

    std::function<void()> onTimeout_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    bool stopping_ = false;
    std::atomic<bool> fired_ = false;
    std::thread thread_;
};

}  // namespace mailora::calc
