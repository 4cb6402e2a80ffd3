// The countdown of the cooldowns and of the explanation panel, on a clock the test advances, and the
// system clock's timers it runs on in the program.

#include "core/async/Countdown.h"

#include "support/FakeClock.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace pianta {
namespace {

using namespace std::chrono_literals;

TEST(CountdownTest, CountsEveryStepDownThenEndsRightAfterTheLast) {
    test::FakeClock clock;
    Countdown countdown(clock, 1s);
    std::vector<int> steps;
    int ends = 0;
    QObject::connect(&countdown, &Countdown::stepped, [&](int remaining) { steps.push_back(remaining); });
    QObject::connect(&countdown, &Countdown::finished, [&] {
        ++ends;
        EXPECT_EQ(steps.back(), 0) << "the last step comes first";
    });
    countdown.start(5);
    EXPECT_TRUE(countdown.isRunning());
    EXPECT_EQ(countdown.remaining(), 5);
    clock.advance(999ms);
    EXPECT_TRUE(steps.empty()) << "a step before its time";
    clock.advance(1ms);
    EXPECT_EQ(steps, std::vector<int>{4});
    EXPECT_TRUE(countdown.isRunning());
    clock.advance(4s);
    EXPECT_EQ(steps, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(countdown.isRunning());
    EXPECT_EQ(clock.pendingTimers(), 0u) << "nothing more is coming";
}

TEST(CountdownTest, StoppedOrStartedAgainItCountsOnlyWhatWasAskedLast) {
    test::FakeClock clock;
    Countdown countdown(clock, 1s);
    std::vector<int> heard;
    QObject::connect(&countdown, &Countdown::stepped, [&](int remaining) { heard.push_back(remaining); });
    QObject::connect(&countdown, &Countdown::finished, [&] { heard.push_back(-1); });
    countdown.start(3);
    countdown.stop();
    EXPECT_EQ(countdown.remaining(), 0);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    clock.advance(10s);
    EXPECT_TRUE(heard.empty());

    countdown.start(3);
    clock.advance(1500ms);
    countdown.start(2); // restarted half-way through a step: a whole step from now
    clock.advance(999ms);
    EXPECT_EQ(heard, std::vector<int>{2});
    clock.advance(1001ms);
    EXPECT_EQ(heard, (std::vector<int>{2, 1, 0, -1}));
}

TEST(CountdownTest, OnTheSystemClockItCountsDownOnQtsTimers) {
    SystemClock clock;
    Countdown countdown(clock, 10ms);
    std::vector<int> steps;
    bool ended = false;
    QObject::connect(&countdown, &Countdown::stepped, [&](int remaining) { steps.push_back(remaining); });
    QObject::connect(&countdown, &Countdown::finished, [&] { ended = true; });
    countdown.start(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_EQ(steps, (std::vector<int>{2, 1, 0}));
    // A stopped one's timer is gone with it: destroying the countdown leaves nothing to fire.
    countdown.start(3);
    countdown.stop();
    EXPECT_FALSE(countdown.isRunning());
}

} // namespace
} // namespace pianta
