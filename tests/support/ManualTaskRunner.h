#pragma once
// A task runner for tests: work posted to it waits until the test runs it, on the test's own thread, in
// the order it was posted; then the results are delivered as runTask delivers them. A download a test
// has not let run yet is one the site is slow to answer; one it never lets run, a stalled site.

#include "core/async/TaskRunner.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <stop_token>

namespace pianta::test {

class ManualTaskRunner : public TaskRunner {
  public:
    // Drops what was never run; the results of what ran are dropped with the dispatcher.
    ~ManualTaskRunner() override;

    bool post(std::function<void(std::stop_token)> job) override;

    // Runs the work posted, and the work its results post in turn, until none is left; each result is
    // delivered before the next job runs. Returns the jobs run.
    int runAll();
    // Runs the oldest job posted and delivers its result; false when none waits.
    bool runOne();
    std::size_t pending() const { return jobs_.size(); }
    // A system that starts no thread: post() refuses every job from now on (or takes them again).
    void refuseWork(bool refuse) { refusing_ = refuse; }
    // Stops the token of every job (the program is ending): jobs run from now on see it stopped.
    void stopAll() { stop_.request_stop(); }

  private:
    void deliver();

    std::deque<std::function<void(std::stop_token)>> jobs_;
    std::stop_source stop_;
    bool refusing_ = false;
};

} // namespace pianta::test
