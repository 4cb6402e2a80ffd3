#pragma once
// Worker threads: start-up work and the cooldown countdowns. Every worker waits on its stop token, so
// StopAll ends them at once (a cooperative stop; no thread is ever killed in the middle of its work).
// The table grows as needed; slots are never reused while the program runs.

#include <chrono>
#include <functional>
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
    void StartWorker(Job job);
    // Slots filled so far.
    int WorkerThreadCount() const { return static_cast<int>(threads_.size()); }
    // Asks every worker to stop and waits until all have ended. UI thread only.
    void StopAll();
    bool Stopping() const { return stopping_; }

private:
    std::vector<std::jthread> threads_;
    bool stopping_ = false;
};

// Waits for duration or until stop is requested; false when stopped.
bool WaitFor(std::stop_token stop, std::chrono::milliseconds duration);

} // namespace pianta
