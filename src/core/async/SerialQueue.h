#pragma once
// One worker thread that runs jobs in the order they were posted, for work whose order matters and
// that must not be lost: saves of config.ini. The thread starts with the first job; when the system
// cannot start it, the job runs on the caller's thread instead, as it did before there was a queue.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace pianta {

class SerialQueue {
  public:
    SerialQueue() = default;
    // Runs every job still queued, then joins the thread.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void post(std::function<void()> job);
    // Returns once every job posted before has ended.
    void drain();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace pianta
