/*
 * Counts steps down on a repeating QTimer until tick stops it at zero.
 */
#include "core/async/Countdown.h"

namespace pianta {

Countdown::Countdown(std::chrono::milliseconds step, QObject* parent) : QObject(parent) {
    timer_.setInterval(step);
    connect(&timer_, &QTimer::timeout, this, &Countdown::tick);
}

void Countdown::start(int steps) {
    remaining_ = steps;
    timer_.start();
}

void Countdown::stop() {
    timer_.stop();
    remaining_ = 0;
}

void Countdown::tick() {
    --remaining_;
    // start(0) still takes one tick: remaining_ falls to -1, is set back to 0, and finished
    // follows.
    if (remaining_ <= 0) {
        remaining_ = 0;
        timer_.stop();
    }
    emit stepped(remaining_);
    if (remaining_ == 0) emit finished();
}

} // namespace pianta
