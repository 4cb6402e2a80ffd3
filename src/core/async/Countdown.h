#pragma once
// A countdown of whole steps on a clock's timers: the category box's and the search button's cooldowns
// and the explanation panel's close button count their steps down with it.

#include "core/async/Clock.h"

#include <QObject>

#include <chrono>

namespace pianta {

class Countdown : public QObject {
    Q_OBJECT

  public:
    Countdown(Clock& clock, std::chrono::milliseconds step, QObject* parent = nullptr);

    // Starts counting steps down (again, when it runs).
    void start(int steps);
    void stop();
    bool isRunning() const { return remaining_ > 0; }
    // Steps still to come; 0 once it has ended.
    int remaining() const { return remaining_; }

  signals:
    // After each step, with the steps still to come (steps - 1 down to 0).
    void stepped(int remaining);
    // Right after the last step.
    void finished();

  private:
    void tick();

    Clock& clock_;
    std::chrono::milliseconds step_;
    ClockTimer timer_;
    int remaining_ = 0;
};

} // namespace pianta
