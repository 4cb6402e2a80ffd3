// The fakes the browsing tests stand on: work on a runner the test drains runs and reports back as on
// worker threads, and a clock the test advances fires its timers in order.

#include "core/async/Task.h"

#include "support/FakeClock.h"
#include "support/ManualTaskRunner.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pianta::test {
namespace {

using namespace std::chrono_literals;

TEST(ManualTaskRunnerTest, WorkRunsWhenTheTestSaysAndReportsBackAsOnAWorker) {
    ManualTaskRunner runner;
    QObject receiver;
    std::vector<std::string> heard;
    TaskHandle next;
    TaskHandle first = runTask<int>(
        runner, &receiver, [](std::stop_token) { return 1; },
        [&](TaskOutcome<int> outcome) {
            heard.push_back("first " + std::to_string(*outcome.value));
            // A result that posts more work: it runs in the same drain.
            next = runTask<int>(
                runner, &receiver, [](std::stop_token) { return 2; },
                [&](TaskOutcome<int> more) { heard.push_back("then " + std::to_string(*more.value)); });
        });
    TaskHandle dropped = runTask<int>(
        runner, &receiver, [](std::stop_token stop) { return stop.stop_requested() ? -1 : 3; },
        [&](TaskOutcome<int>) { heard.push_back("dropped"); });
    EXPECT_EQ(runner.pending(), 2u);
    EXPECT_TRUE(heard.empty()) << "nothing runs before it is let";
    dropped.cancel();
    EXPECT_EQ(runner.runAll(), 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "then 2"}));
    EXPECT_FALSE(first.active());
}

TEST(ManualTaskRunnerTest, RefusedWorkEndsInTheReasonThereIsNoThread) {
    ManualTaskRunner runner;
    runner.refuseWork(true);
    QObject receiver;
    std::optional<TaskOutcome<int>> outcome;
    TaskHandle handle = runTask<int>(
        runner, &receiver, [](std::stop_token) { return 1; },
        [&](TaskOutcome<int> delivered) { outcome = std::move(delivered); });
    EXPECT_FALSE(outcome.has_value());
    runner.runAll();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->value.has_value());
    EXPECT_EQ(outcome->error, "无法启动后台任务");
}

TEST(FakeClockTest, TimersFireAtTheirOwnTimeInOrderAndStoppedOnesNever) {
    FakeClock clock;
    QObject receiver;
    std::vector<std::string> fired;
    const Clock::WallTime start = clock.now();
    ClockTimer chained;
    ClockTimer late = clock.startTimer(300ms, &receiver, [&] { fired.push_back("late"); });
    ClockTimer early = clock.startTimer(100ms, &receiver, [&] {
        fired.push_back("early at " + std::to_string((clock.now() - start) / 1ms));
        // Started while the clock advances, and due within the advance: it fires in it.
        chained = clock.startTimer(100ms, &receiver, [&] { fired.push_back("chained"); });
    });
    ClockTimer stopped = clock.startTimer(50ms, &receiver, [&] { fired.push_back("stopped"); });
    stopped.stop();
    ClockTimer orphan;
    {
        QObject gone;
        orphan = clock.startTimer(50ms, &gone, [&] { fired.push_back("orphan"); });
    }
    EXPECT_EQ(clock.nextTimerIn(), 100ms);
    clock.advance(250ms);
    EXPECT_EQ(fired, (std::vector<std::string>{"early at 100", "chained"}));
    EXPECT_EQ(clock.now() - start, 250ms);
    clock.advance(50ms);
    EXPECT_EQ(fired.back(), "late");
    EXPECT_EQ(clock.pendingTimers(), 0u);
}

} // namespace
} // namespace pianta::test
