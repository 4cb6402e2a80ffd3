#pragma once
// The keys and the wheel on the closed category box move its choice without loading: the arrows one
// entry, Home and PageUp to the first, End and PageDown to the last, a notch of the wheel one entry;
// Enter loads the entry chosen, as a choice from the open list does. The open list keeps Qt's own keys.

#include <QObject>

class QComboBox;
class QWheelEvent;

namespace pianta {

class CategoryBoxKeys : public QObject {
    Q_OBJECT

  public:
    // Watches box's keys and wheel; box owns the watcher.
    explicit CategoryBoxKeys(QComboBox* box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void wheel(const QWheelEvent& wheel);

    QComboBox* box_;
    int wheelTurn_ = 0; // the wheel's turn short of a notch
};

} // namespace pianta
