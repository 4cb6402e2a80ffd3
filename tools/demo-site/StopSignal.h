#pragma once
// Lets request handlers wait (delays, slow answers, long bodies) without holding up the site's
// shutdown: a raised signal ends every wait at once.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace pianta::demo {

class StopSignal {
  public:
    // Waits for duration; false when the signal was raised before or during the wait.
    bool WaitFor(std::chrono::milliseconds duration) const {
        std::unique_lock lock(mutex_);
        return !changed_.wait_for(lock, duration, [this] { return raised_; });
    }
    bool Raised() const {
        std::lock_guard lock(mutex_);
        return raised_;
    }
    void Raise() {
        {
            std::lock_guard lock(mutex_);
            raised_ = true;
        }
        changed_.notify_all();
    }
    void Reset() {
        std::lock_guard lock(mutex_);
        raised_ = false;
    }

  private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool raised_ = false;
};

} // namespace pianta::demo
