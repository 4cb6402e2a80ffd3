#pragma once
// Worker threads: start-up work and the cooldown countdowns. Every worker waits on its stop token, so
// StopAll ends them at once (a cooperative stop; no thread is ever killed in the middle of its work).
// The table grows as needed; slots are never reused while the program runs. Header-only, so that every
// subsystem can start its countdown workers without linking the application library.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace pianta {

class WorkerPool {
public:
    using Job = std::function<void(std::stop_token)>;

    WorkerPool() = default;
    ~WorkerPool() { StopAll(); }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Starts job on a new thread in the next slot. UI thread only.
    void StartWorker(Job job) {
        if (stopping_) return;
        threads_.emplace_back([job = std::move(job)](std::stop_token stop) { job(stop); });
    }
    // Slots filled so far.
    int WorkerThreadCount() const { return static_cast<int>(threads_.size()); }
    // Asks every worker to stop and waits until all have ended. UI thread only.
    void StopAll() {
        stopping_ = true;
        for (std::jthread& thread : threads_) thread.request_stop();
        for (std::jthread& thread : threads_)
            if (thread.joinable()) thread.join();
    }
    bool Stopping() const { return stopping_; }

private:
    std::vector<std::jthread> threads_;
    bool stopping_ = false;
};

// Waits for duration or until stop is requested; false when stopped.
inline bool WaitFor(std::stop_token stop, std::chrono::milliseconds duration) {
    std::mutex mutex;
    std::condition_variable_any wakeUp;
    std::unique_lock lock(mutex);
    wakeUp.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

} // namespace pianta
