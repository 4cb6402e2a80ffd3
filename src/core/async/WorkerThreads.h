#pragma once
// A few worker threads of the program's own, for the work that must not run on the UI thread.
//
// Threads are started as work arrives, up to a maximum, and are kept for the next work; they are all
// joined when the runner goes, so no finished thread is ever left behind. A thread that cannot be
// started is not fatal: the work waits for a thread that runs, or, when none runs at all, post() says
// so and the caller fails that one action.

#include "core/async/TaskRunner.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace pianta {

class WorkerThreads : public TaskRunner {
  public:
    // One list load, six detail pages at once (a copy over several rows), and a poster or the logo:
    // a list never waits behind the detail pages. More threads would only hold stacks.
    static constexpr int kDefaultThreads = 8;

    explicit WorkerThreads(int maxThreads = kDefaultThreads);
    // Asks every running job to stop (its stop token), drops the queued ones and joins every thread.
    ~WorkerThreads() override;

    // Runs job on a worker thread.
    bool post(std::function<void(std::stop_token)> job) override;

    // Threads started so far and still kept.
    int threadCount() const;

    // Starts a thread for the runner; tests replace it to simulate a system that refuses threads.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;
    void setThreadStarter(ThreadStarter starter) { starter_ = std::move(starter); }

  private:
    void workerLoop();

    const int maxThreads_;
    ThreadStarter starter_;
    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<std::function<void(std::stop_token)>> queue_;
    std::vector<std::thread> threads_;
    int idle_ = 0;
    std::stop_source stop_;
};

} // namespace pianta
