// Work on the runner's threads reporting back to a receiver on the UI thread: delivered there, dropped
// with its receiver or its handle, stopped at the runner's end, failures reported, threads bounded.

#include "core/async/Task.h"
#include "core/async/WorkerThreads.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace pianta {
namespace {

using namespace std::chrono_literals;

// Waits on the stop token for up to an hour; says whether it was stopped.
bool WaitForStop(std::stop_token stop) {
    // Both are local, so nothing notifies them: only a stop request or the end of the hour ends
    // the wait.
    std::mutex mutex;
    std::condition_variable_any wakeUp;
    std::unique_lock lock(mutex);
    // The predicate stays false, so the wait's own result says nothing; the comma drops it and the
    // token is asked instead: true after a stop, false after the full hour.
    return wakeUp.wait_for(lock, stop, std::chrono::hours(1), [] { return false; }), stop.stop_requested();
}

TEST(TaskTest, TheResultReachesTheReceiverOnItsThread) {
    WorkerThreads runner;
    QObject receiver;
    const auto uiThread = std::this_thread::get_id();
    std::thread::id workThread;
    std::optional<int> value;
    bool onUiThread = false;
    TaskHandle handle = runTask<int>(
        runner, &receiver,
        [&](std::stop_token) {
            workThread = std::this_thread::get_id();
            return 42;
        },
        [&](TaskOutcome<int> outcome) {
            value = outcome.value;
            onUiThread = std::this_thread::get_id() == uiThread;
        });
    // Still active even if the work is already over on its thread: the result is delivered by this
    // thread's event loop, which first runs in qWaitFor below.
    EXPECT_TRUE(handle.active());
    ASSERT_TRUE(QTest::qWaitFor([&] { return value.has_value(); }, 5000));
    EXPECT_EQ(*value, 42);
    EXPECT_TRUE(onUiThread);
    EXPECT_NE(workThread, uiThread);
    EXPECT_FALSE(handle.active());
}

TEST(TaskTest, AGoneReceiverOrACancelledHandleDropsTheResult) {
    WorkerThreads runner;
    int delivered = 0;
    // Raised on the worker threads, hence atomic; a delivery would come on this thread, so its
    // counter is a plain int.
    std::atomic<int> finished = 0;
    auto work = [&](std::stop_token) {
        ++finished;
        return 1;
    };
    auto receiver = std::make_unique<QObject>();
    TaskHandle first = runTask<int>(runner, receiver.get(), work, [&](TaskOutcome<int>) { ++delivered; });
    // The receiver goes before the event loop has run, so its result cannot have been delivered
    // earlier.
    receiver.reset();
    QObject kept;
    TaskHandle second = runTask<int>(runner, &kept, work, [&](TaskOutcome<int>) { ++delivered; });
    second.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 5000));
    // The work counts itself before it returns, so a result could still be on its way when
    // finished reaches 2. The pause gives a wrong delivery time to show.
    QTest::qWait(50);
    EXPECT_EQ(delivered, 0);
}

TEST(TaskTest, CancellingStopsTheWorkThroughItsToken) {
    WorkerThreads runner;
    QObject receiver;
    std::atomic<bool> stopped = false;
    TaskHandle handle = runTask<int>(
        runner, &receiver, [&](std::stop_token stop) { return stopped = WaitForStop(stop), 0; },
        [](TaskOutcome<int>) {});
    // Gives the work time to enter its wait, so that the cancel has to wake it rather than be
    // found on entry.
    QTest::qWait(20);
    handle.cancel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stopped.load(); }, 5000));
}

TEST(TaskTest, TheRunnersEndStopsRunningWorkAndJoinsItsThreads) {
    std::atomic<bool> stopped = false;
    QObject receiver;
    const auto start = std::chrono::steady_clock::now();
    {
        WorkerThreads runner;
        TaskHandle handle = runTask<int>(
            runner, &receiver, [&](std::stop_token stop) { return stopped = WaitForStop(stop), 0; },
            [](TaskOutcome<int>) {});
        QTest::qWait(20);
    } // the runner joins here: a job that ignored the stop would hang
    EXPECT_TRUE(stopped);
    // A wait that missed the stop would last its full hour, so two seconds tell a stop from a
    // time-out with room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(TaskTest, FailuresArriveAsReasons) {
    WorkerThreads runner;
    QObject receiver;
    std::vector<std::string> errors;
    auto record = [&](TaskOutcome<int> outcome) {
        EXPECT_FALSE(outcome.value.has_value());
        errors.push_back(outcome.error);
    };
    TaskHandle a = runTask<int>(
        runner, &receiver, [](std::stop_token) -> int { throw std::bad_alloc(); }, record);
    // The exception's own text does not come through: "x" arrives as the general reason for a
    // failed task, while bad_alloc has a reason of its own.
    TaskHandle b = runTask<int>(
        runner, &receiver, [](std::stop_token) -> int { throw std::runtime_error("x"); }, record);
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.size() == 2; }, 5000));
    // The two jobs may end in either order, so the reasons are sorted before they are compared.
    std::sort(errors.begin(), errors.end());
    EXPECT_EQ(errors, (std::vector<std::string>{"内存不足", "后台任务失败"}));
}

TEST(TaskTest, WithoutAThreadTheTaskFailsAndTheProgramGoesOn) {
    WorkerThreads runner;
    // Throws what std::thread throws when the system has no thread to give, so the failure needs
    // no real shortage.
    runner.setThreadStarter([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    QObject receiver;
    std::optional<TaskOutcome<int>> outcome;
    TaskHandle handle = runTask<int>(
        runner, &receiver, [](std::stop_token) { return 1; },
        [&](TaskOutcome<int> o) { outcome = std::move(o); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
    EXPECT_FALSE(outcome->value.has_value());
    EXPECT_EQ(outcome->error, "无法启动后台任务");
    EXPECT_EQ(runner.threadCount(), 0);
}

TEST(TaskTest, ThreadsAreBoundedAndKeptForTheNextWork) {
    // Twenty jobs of 2 ms on at most two threads take at least 20 ms, so work queues up and a
    // third thread would be started if the bound did not hold.
    WorkerThreads runner(2);
    QObject receiver;
    int delivered = 0;
    std::vector<TaskHandle> handles;
    for (int i = 0; i < 20; ++i)
        handles.push_back(runTask<int>(
            runner, &receiver,
            [](std::stop_token) {
                std::this_thread::sleep_for(2ms);
                return 0;
            },
            [&](TaskOutcome<int>) { ++delivered; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered == 20; }, 10000));
    EXPECT_LE(runner.threadCount(), 2);
    // With all the work done, a thread is still there for the next job.
    EXPECT_GE(runner.threadCount(), 1);
}

} // namespace
} // namespace pianta
