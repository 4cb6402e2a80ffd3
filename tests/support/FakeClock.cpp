#include "support/FakeClock.h"

#include <algorithm>

namespace pianta::test {
namespace {

// 2027-01-01 00:00:00 UTC.
constexpr std::chrono::seconds kStartOfWallTime{1798761600};

} // namespace

FakeClock::FakeClock() : wall_(kStartOfWallTime), steady_(std::chrono::hours(1)) {}

ClockTimer FakeClock::startTimer(std::chrono::milliseconds delay, QObject* receiver,
                                 std::function<void()> fire) {
    auto stopped = std::make_shared<bool>(false);
    timers_.push_back({steady_ + std::max(delay, std::chrono::milliseconds(0)), ++started_,
                       QPointer<QObject>(receiver), std::move(fire), stopped});
    return ClockTimer([stopped] { *stopped = true; });
}

void FakeClock::advance(std::chrono::milliseconds by) {
    const SteadyTime until = steady_ + by;
    for (;;) {
        std::erase_if(timers_, [](const Timer& timer) { return *timer.stopped || !timer.receiver; });
        const auto next =
            std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == timers_.end() || next->due > until) break;
        Timer due = std::move(*next);
        timers_.erase(next);
        wall_ += due.due - steady_;
        steady_ = due.due;
        *due.stopped = true;
        due.fire();
    }
    wall_ += until - steady_;
    steady_ = until;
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
        const auto in = std::chrono::duration_cast<std::chrono::milliseconds>(timer.due - steady_);
        if (!next || in < *next) next = in;
    }
    return next;
}

} // namespace pianta::test
