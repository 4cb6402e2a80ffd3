/*
 * Filters the key and wheel events of a closed combo box so that they only move its current entry,
 * and turns Enter into the activated signal that a choice from the open list would send.
 */
#include "gui/browse/CategoryBoxKeys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

namespace pianta {

CategoryBoxKeys::CategoryBoxKeys(QComboBox* box) : QObject(box), box_(box) {
    box->installEventFilter(this);
}

bool CategoryBoxKeys::eventFilter(QObject* watched, QEvent* event) {
    const bool keyOrWheel = event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel;
    if (watched != box_ || !keyOrWheel || box_->view()->isVisible())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel) {
        wheel(*static_cast<QWheelEvent*>(event));
        return true;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is ignored, so the numeric pad's arrows and Enter work as well; with another
    // modifier, as in Alt+Down, the key goes on to Qt.
    if (key->modifiers() & ~Qt::KeypadModifier) return QObject::eventFilter(watched, event);
    const int last = box_->count() - 1;
    const int current = box_->currentIndex();
    switch (key->key()) {
    case Qt::Key_Down:
        box_->setCurrentIndex(std::min(current + 1, last));
        return true;
    case Qt::Key_Up:
        box_->setCurrentIndex(std::max(current - 1, 0));
        return true;
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        box_->setCurrentIndex(0);
        return true;
    case Qt::Key_End:
    case Qt::Key_PageDown:
        box_->setCurrentIndex(last);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Sent by hand, as setCurrentIndex() does not emit activated. With nothing selected Enter
        // is swallowed.
        if (current >= 0) emit box_->activated(current);
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void CategoryBoxKeys::wheel(const QWheelEvent& wheel) {
    // A notch of the wheel moves as an arrow does, up to the entry above; a fine-grained wheel or touch
    // pad moves once its turns add up to a notch.
    wheelTurn_ += wheel.angleDelta().y();
    // Three turns of 50 add up to 150: one step of 120, with 30 left for the next event. Turning
    // up is positive, hence the subtraction from the index below.
    const int steps = wheelTurn_ / QWheelEvent::DefaultDeltasPerStep;
    wheelTurn_ %= QWheelEvent::DefaultDeltasPerStep;
    if (steps == 0) return;
    const int last = box_->count() - 1;
    box_->setCurrentIndex(std::clamp(box_->currentIndex() - steps, 0, last));
}

} // namespace pianta
