#pragma once
// Where work that must not run on the UI thread goes: page downloads and their parsing, poster and logo
// downloads and decoding. The program runs it on WorkerThreads; tests pass a runner that runs it when
// they say, on their own thread (runTask, Task.h, is the same on either).

#include <QObject>

#include <functional>
#include <stop_token>

namespace pianta {

class TaskRunner {
  public:
    TaskRunner() = default;
    virtual ~TaskRunner() = default;
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Queues job; it runs with a token that is stopped when the runner goes. False when the job will not
    // run (no thread could be had for it).
    virtual bool post(std::function<void(std::stop_token)> job) = 0;

    // An object in the runner's own thread (the UI thread) that results are delivered through: it
    // lives as long as the runner, longer than any job.
    QObject* dispatcher() { return &dispatcher_; }

  private:
    QObject dispatcher_;
};

} // namespace pianta
