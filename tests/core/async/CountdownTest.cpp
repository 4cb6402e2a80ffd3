// The countdown of the cooldowns and of the explanation panel.

#include "core/async/Countdown.h"

#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace pianta {
namespace {

using namespace std::chrono_literals;

// Runs a countdown of 10 ms steps on Qt's event loop and records its signals: from 5 it must
// report 4 down to 0 and then finish once, and when stopped before the loop runs it must stay
// silent.
TEST(CountdownTest, CountsEveryStepDownThenEndsRightAfterTheLast) {
    Countdown countdown(10ms);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }, 5000));
    EXPECT_EQ(steps, (std::vector<int>{4, 3, 2, 1, 0}));
    // Time for several more steps, so a second end would be noticed.
    QTest::qWait(50);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(countdown.isRunning());
}

TEST(CountdownTest, StoppedItSaysNothingMore) {
    Countdown countdown(10ms);
    int heard = 0;
    QObject::connect(&countdown, &Countdown::stepped, [&] { ++heard; });
    QObject::connect(&countdown, &Countdown::finished, [&] { ++heard; });
    countdown.start(3);
    countdown.stop();
    // Outlasts the three steps of 10 ms that were due, so a timer still running would be heard.
    QTest::qWait(80);
    EXPECT_EQ(heard, 0);
    // Stopping also clears the count, which stood at 3.
    EXPECT_EQ(countdown.remaining(), 0);
}

} // namespace
} // namespace pianta
