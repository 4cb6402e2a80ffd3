// A download's thread leaves its transfer as soon as a stop is asked for, and its stop callback (which
// wakes the transfer) is destroyed while the thread that asked may still be running it. The destructor
// must wait for that callback to finish and then return: the program joins the thread at its end.

#include <gtest/gtest.h>

#include <atomic>
#include <stop_token>
#include <thread>

namespace pianta {
namespace {

// Enough rounds that a wake-up the destructor's wait can miss is missed (on MinGW's GCC 12 it was
// missed within the first hundred rounds); the test then never ends and fails at its time-out.
constexpr int kRounds = 5000;
// The longest callback, in yields of its thread.
constexpr int kLongestCallback = 48;

TEST(StopCallbackTest, ACallbackRunningWhileItIsDestroyedFinishesFirstAndTheDestructorReturns) {
    for (int round = 0; round < kRounds; ++round) {
        std::stop_source source;
        std::atomic<bool> running{false};
        std::atomic<bool> finished{false};
        bool finishedBeforeTheEnd = false;
        std::thread transfer([&, stop = source.get_token()] {
            {
                const std::stop_callback wake(stop, [&] {
                    running = true;
                    // A callback that takes a moment, as waking a transfer does (a system call); from
                    // round to round as long as the destructor spins, or a little longer, so that its
                    // wake-up comes as the destructor goes to sleep.
                    for (int step = 0; step < round % kLongestCallback; ++step)
                        std::this_thread::yield();
                    finished = true;
                });
                while (!running)
                    std::this_thread::yield();
            } // destroyed while the callback runs on the other thread
            finishedBeforeTheEnd = finished;
        });
        source.request_stop();
        transfer.join();
        ASSERT_TRUE(finishedBeforeTheEnd) << "round " << round;
    }
}

} // namespace
} // namespace pianta
