/*
 * Runs a callback on a second thread once a deadline passes. Guards replace and restore the one
 * shared deadline under the mutex, then wake the thread so that it waits for the new one.
 */
#include "sheet/calc/watchdog.h"

namespace mailora::calc {

Watchdog::Watchdog(std::function<void()> onTimeout)
    : onTimeout_(std::move(onTimeout)), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void Watchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!deadline_) {
            // A timeout alone does not count: a guard may clear or move the deadline before the
            // wait has the lock again.
            changed_.wait(lock);
        } else if (changed_.wait_until(lock, *deadline_) == std::cv_status::timeout && deadline_ &&
                   std::chrono::steady_clock::now() >= *deadline_) {
            deadline_.reset();
            fired_ = true;
            // Released so that guards can still take the mutex while the callback runs.
            lock.unlock();
            onTimeout_();
            lock.lock();
        }
    }
}

Watchdog::Guard::Guard(Watchdog& watchdog, std::chrono::milliseconds limit) : watchdog_(watchdog) {
    {
        std::lock_guard lock(watchdog_.mutex_);
        outer_ = watchdog_.deadline_;
        if (limit.count() > 0)
            watchdog_.deadline_ = std::chrono::steady_clock::now() + limit;
        else
            watchdog_.deadline_.reset();
    }
    watchdog_.changed_.notify_all();
}

Watchdog::Guard::~Guard() {
    {
        std::lock_guard lock(watchdog_.mutex_);
        // If the outer deadline passed in the meantime, the thread fires for it as soon as it
        // wakes.
        watchdog_.deadline_ = outer_;
    }
    watchdog_.changed_.notify_all();
}

}  // namespace mailora::calc
