#pragma once
// A clock for tests: its time stands still until the test advances it, and then the timers that fall
// due fire, one after the other at their own time, in the order they fall due (those started while it
// advances too). Nothing waits on the system's clock. Its time may be read from any thread (a store's
// clock reads it on the store's); timers are started and fired on the test's.

#include "core/async/Clock.h"

#include <QPointer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pianta::test {

class FakeClock : public Clock {
  public:
    // A wall time of its own (2027-01-01 00:00 UTC), so that nothing depends on today's date.
    FakeClock();

    WallTime now() const override { return wall_.load(); }
    SteadyTime steadyNow() const override { return steady_.load(); }
    ClockTimer startTimer(std::chrono::milliseconds delay, QObject* receiver,
                          std::function<void()> fire) override;

    // Moves both clocks forward by by, firing every timer that falls due on the way.
    void advance(std::chrono::milliseconds by);
    // The wall clock set back or forward (the user changed the time); the steady clock stays.
    void setWallTime(WallTime wall) { wall_.store(wall); }
    // The wall clock as a store reads it.
    std::function<WallTime()> storeClock() const {
        return [this] { return now(); };
    }
    // Timers started and neither fired nor stopped.
    std::size_t pendingTimers() const;
    // How long until the next timer falls due; none when no timer waits.
    std::optional<std::chrono::milliseconds> nextTimerIn() const;

  private:
    struct Timer {
        SteadyTime due;
        long order = 0; // the order of starting, for timers due at once
        QPointer<QObject> receiver;
        std::function<void()> fire;
        std::shared_ptr<bool> stopped;
    };

    std::atomic<WallTime> wall_;
    std::atomic<SteadyTime> steady_;
    std::vector<Timer> timers_;
    long started_ = 0;
};

} // namespace pianta::test
