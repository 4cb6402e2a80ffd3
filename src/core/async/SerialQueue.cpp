/*
 * Passes jobs from posting threads to one worker through a deque, with mutex_ guarding the queue
 * and both flags. One condition variable serves both directions: post and the destructor wake run,
 * and run wakes drain after each job. The destructor only sets ending_; run returns once the queue
 * is empty as well.
 */
#include "core/async/SerialQueue.h"

#include <system_error>

namespace pianta {

SerialQueue::~SerialQueue() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SerialQueue::post(std::function<void()> job) {
    {
        std::unique_lock lock(mutex_);
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                // No thread to be had (a process limit): the job runs here, after any queued before it.
                lock.unlock();
                drain();
                job();
                return;
            }
        }
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void SerialQueue::drain() {
    std::unique_lock lock(mutex_);
    // A running job has already left jobs_, so busy_ must be checked too. A job must not call this
    // on its own queue: busy_ stays true until that job returns.
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void SerialQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !jobs_.empty() || ending_; });
        if (jobs_.empty()) return; // ending, with nothing left to do
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

} // namespace pianta
