/*
 * Keeps time as two atomics that advance() moves, and timers as a list it searches for the
 * earliest due. A timer and the handle returned for it share a stopped flag; stopping sets the
 * flag, and a later advance() removes the entry.
 */
#include "support/FakeClock.h"

#include <algorithm>

namespace pianta::test {
namespace {

// 2027-01-01 00:00:00 UTC.
constexpr std::chrono::seconds kStartOfWallTime{1798761600};

} // namespace

FakeClock::FakeClock() : wall_(WallTime(kStartOfWallTime)), steady_(SteadyTime(std::chrono::hours(1))) {}

ClockTimer FakeClock::startTimer(std::chrono::milliseconds delay, QObject* receiver,
                                 std::function<void()> fire) {
    // A negative delay counts as zero, yet even then the timer waits for the next advance().
    auto stopped = std::make_shared<bool>(false);
    timers_.push_back({steadyNow() + std::max(delay, std::chrono::milliseconds(0)), ++started_,
                       QPointer<QObject>(receiver), std::move(fire), stopped});
    return ClockTimer([stopped] { *stopped = true; });
}

void FakeClock::advance(std::chrono::milliseconds by) {
    const SteadyTime until = steadyNow() + by;
    const auto moveTo = [this](SteadyTime to) {
        // The wall clock moves by the steady clock's step, which keeps any offset from
        // setWallTime(), so it must be computed before steady_ changes.
        wall_.store(wall_.load() + (to - steady_.load()));
        steady_.store(to);
    };
    for (;;) {
        std::erase_if(timers_, [](const Timer& timer) { return *timer.stopped || !timer.receiver; });
        const auto next =
            std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == timers_.end() || next->due > until) break;
        // Taken out of the list before firing, since fire() may start timers and reallocate it.
        // Advancing 100 ms past a timer at 30 that starts one of 50 fires the second at 80.
        Timer due = std::move(*next);
        timers_.erase(next);
        moveTo(due.due);
        *due.stopped = true;
        due.fire();
    }
    moveTo(until);
}

std::size_t FakeClock::pendingTimers() const {
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& timer) {
        return !*timer.stopped && timer.receiver;
    }));
}

std::optional<std::chrono::milliseconds> FakeClock::nextTimerIn() const {
    std::optional<std::chrono::milliseconds> next;
    for (const Timer& timer : timers_) {
        if (*timer.stopped || !timer.receiver) continue;
        const auto in = std::chrono::duration_cast<std::chrono::milliseconds>(timer.due - steadyNow());
        if (!next || in < *next) next = in;
    }
    return next;
}

} // namespace pianta::test
