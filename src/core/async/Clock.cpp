#include "core/async/Clock.h"

#include <QPointer>
#include <QTimer>

namespace pianta {

ClockTimer SystemClock::startTimer(std::chrono::milliseconds delay, QObject* receiver,
                                   std::function<void()> fire) {
    // The timer belongs to the receiver, so it goes (unfired) with it.
    auto* timer = new QTimer(receiver);
    timer->setSingleShot(true);
    timer->setInterval(delay);
    QObject::connect(timer, &QTimer::timeout, receiver, [timer, fire = std::move(fire)] {
        timer->deleteLater();
        fire();
    });
    timer->start();
    return ClockTimer([guard = QPointer<QTimer>(timer)] {
        if (!guard) return;
        guard->stop();
        guard->deleteLater();
    });
}

} // namespace pianta
