/*
 * Runs each job on its own std::jthread and ends the jobs cooperatively through their stop tokens.
 */
#include "app/WorkerPool.h"

#include <condition_variable>
#include <mutex>

namespace pianta {

void WorkerPool::StartWorker(Job job) {
    if (stopping_) return;
    threads_.emplace_back([job = std::move(job)](std::stop_token stop) { job(stop); });
}

void WorkerPool::StopAll() {
    stopping_ = true;
    for (std::jthread& thread : threads_) thread.request_stop();
    for (std::jthread& thread : threads_)
        if (thread.joinable()) thread.join();
}

bool WaitFor(std::stop_token stop, std::chrono::milliseconds duration) {
    std::mutex mutex;
    std::condition_variable_any wakeUp;
    std::unique_lock lock(mutex);
    // The predicate is constantly false, so a spurious wake-up cannot end the wait before the
    // duration or a stop request does.
    wakeUp.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

} // namespace pianta
