#include "core/async/Countdown.h"

namespace pianta {

Countdown::Countdown(Clock& clock, std::chrono::milliseconds step, QObject* parent)
    : QObject(parent), clock_(clock), step_(step) {}

void Countdown::start(int steps) {
    remaining_ = steps > 0 ? steps : 0;
    timer_ = remaining_ > 0 ? clock_.startTimer(step_, this, [this] { tick(); }) : ClockTimer();
}

void Countdown::stop() {
    timer_.stop();
    remaining_ = 0;
}

void Countdown::tick() {
    --remaining_;
    // The next step is under way before anyone hears of this one, so that a countdown restarted or
    // stopped by a listener stays as the listener left it.
    if (remaining_ > 0) timer_ = clock_.startTimer(step_, this, [this] { tick(); });
    emit stepped(remaining_);
    if (remaining_ == 0) emit finished();
}

} // namespace pianta
