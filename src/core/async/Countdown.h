#pragma once
// A countdown of whole steps on a QTimer: the category box's and the search button's cooldowns and the
// explanation panel's close button count their steps down with it.

#include <QObject>
#include <QTimer>

#include <chrono>

namespace pianta {

class Countdown : public QObject {
    Q_OBJECT

  public:
    explicit Countdown(std::chrono::milliseconds step, QObject* parent = nullptr);

    // Starts counting steps down (again, when it runs).
    void start(int steps);
    void stop();
    bool isRunning() const { return timer_.isActive(); }
    // Steps still to come; 0 once it has ended.
    int remaining() const { return remaining_; }

  signals:
    // After each step, with the steps still to come (steps - 1 down to 0).
    void stepped(int remaining);
    // Right after the last step.
    void finished();

  private:
    void tick();

    QTimer timer_;
    int remaining_ = 0;
};

} // namespace pianta
