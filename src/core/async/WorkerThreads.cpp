#include "core/async/WorkerThreads.h"

#include <system_error>

namespace pianta {

WorkerThreads::WorkerThreads(int maxThreads)
    : maxThreads_(maxThreads),
      starter_([](std::function<void()> body) { return std::thread(std::move(body)); }) {}

WorkerThreads::~WorkerThreads() {
    {
        const std::lock_guard lock(mutex_);
        stop_.request_stop();
        queue_.clear();
    }
    wakeUp_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

bool WorkerThreads::post(std::function<void(std::stop_token)> job) {
    std::unique_lock lock(mutex_);
    if (stop_.stop_requested()) return false;
    queue_.push_back(std::move(job));
    if (idle_ < static_cast<int>(queue_.size()) && static_cast<int>(threads_.size()) < maxThreads_) {
        try {
            threads_.push_back(starter_([this] { workerLoop(); }));
        } catch (const std::system_error&) {
            // Out of threads or of memory for a stack: the queued job waits for a thread that runs.
            if (threads_.empty()) {
                queue_.pop_back();
                return false;
            }
        }
    }
    lock.unlock();
    wakeUp_.notify_one();
    return true;
}

int WorkerThreads::threadCount() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(threads_.size());
}

void WorkerThreads::workerLoop() {
    const std::stop_token stop = stop_.get_token();
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wakeUp_.wait(lock, [&] { return stop.stop_requested() || !queue_.empty(); });
        --idle_;
        if (stop.stop_requested()) return;
        std::function<void(std::stop_token)> job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        try {
            job(stop);
        } catch (...) {
            // The job's own wrapper reports failures (runTask); nothing may end this thread early.
        }
        job = nullptr; // whatever the job held goes before the lock is taken again
        lock.lock();
    }
}

} // namespace pianta
