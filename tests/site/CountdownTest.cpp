// The cooldown countdown: its steps reach the UI thread in order, and the program's end stops it.

#include "site/Countdown.h"
#include "app/WorkerPool.h"
#include "support/ProgramHarness.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace pianta {
namespace {

using test::ProgramHarness;
using test::WaitUntil;

TEST(CountdownTest, CountsEveryStepDownOnTheUiThreadThenEnds) {
    ProgramHarness app;
    ProgramContext& program = app.program().Context();
    const int workersBefore = program.workers.WorkerThreadCount();
    std::vector<int> steps;
    int ends = 0;
    bool allOnUiThread = true;
    const auto uiThread = std::this_thread::get_id();
    StartCountdown(program, app.ui().主窗口,
                   {.steps = 5,
                    .onStep =
                        [&](int remaining) {
                            steps.push_back(remaining);
                            allOnUiThread = allOnUiThread && std::this_thread::get_id() == uiThread;
                        },
                    .onEnd = [&] { ++ends; }});
    EXPECT_EQ(program.workers.WorkerThreadCount(), workersBefore + 1) << "a countdown takes one worker slot";
    ASSERT_TRUE(WaitUntil([&] { return ends > 0; }));
    EXPECT_EQ(steps, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(allOnUiThread);
}

TEST(CountdownTest, TheProgramsEndStopsItWithoutItsLastStep) {
    ProgramHarness::Options options;
    options.step = std::chrono::seconds(30); // it would never end by itself during the test
    ProgramHarness app(options);
    int ends = 0;
    int steps = 0;
    StartCountdown(app.program().Context(), app.ui().主窗口,
                   {.steps = 10, .onStep = [&](int) { ++steps; }, .onEnd = [&] { ++ends; }});
    app.program().ExitProgram(); // joins the workers: returns only once the countdown has stopped
    QCoreApplication::processEvents();
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(ends, 0);
}

TEST(CountdownTest, CaptionShowsTheRemainingSteps) {
    EXPECT_EQ(CountdownCaption("选择限时", 5), QStringLiteral("选择限时(5)"));
    EXPECT_EQ(CountdownCaption("搜索", 0), QStringLiteral("搜索(0)"));
}

} // namespace
} // namespace pianta
