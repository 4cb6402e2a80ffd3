#pragma once
// The time as the program reads it, and the timers it waits on: the wall clock that marks and cache
// entries are stamped with, a steady clock that load times are measured on, and single-shot timers that
// fire in a receiver's thread. The program runs on SystemClock; tests pass a clock they set and advance,
// which fires the timers that fall due.

#include <QObject>

#include <chrono>
#include <functional>
#include <utility>

namespace pianta {

// A timer started on a Clock: stopped (it never fires) when stop() is called or the handle goes.
class ClockTimer {
  public:
    ClockTimer() = default;
    explicit ClockTimer(std::function<void()> stop) : stop_(std::move(stop)) {}
    ~ClockTimer() { stop(); }
    ClockTimer(ClockTimer&& other) noexcept : stop_(std::exchange(other.stop_, {})) {}
    ClockTimer& operator=(ClockTimer&& other) noexcept {
        if (this != &other) {
            stop();
            stop_ = std::exchange(other.stop_, {});
        }
        return *this;
    }
    ClockTimer(const ClockTimer&) = delete;
    ClockTimer& operator=(const ClockTimer&) = delete;

    void stop() {
        if (const auto stop = std::exchange(stop_, {})) stop();
    }

  private:
    std::function<void()> stop_;
};

class Clock {
  public:
    using WallTime = std::chrono::system_clock::time_point;
    using SteadyTime = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;

    // The time of day: what marks and cache entries are stamped with.
    virtual WallTime now() const = 0;
    // A time that only goes forward: what durations are measured on.
    virtual SteadyTime steadyNow() const = 0;
    // Calls fire once, in receiver's thread, when delay has passed; never when the timer is stopped (or
    // its handle destroyed) first, or receiver is gone.
    [[nodiscard]] virtual ClockTimer startTimer(std::chrono::milliseconds delay, QObject* receiver,
                                                std::function<void()> fire) = 0;
};

// The system's clocks and Qt's timers.
class SystemClock : public Clock {
  public:
    WallTime now() const override { return std::chrono::system_clock::now(); }
    SteadyTime steadyNow() const override { return std::chrono::steady_clock::now(); }
    ClockTimer startTimer(std::chrono::milliseconds delay, QObject* receiver,
                          std::function<void()> fire) override;
};

} // namespace pianta
