#pragma once
// The line above a form where the page tells what a save or an action came to (an error, "保存成功"). It
// keeps its room, two lines of text high, whether or not a message shows, so that a message never makes
// the page (and the window) taller; a text too long for it is cut there and told whole in its tip.

#include <QLabel>

namespace pianta {

class MessageLine : public QLabel {
    Q_OBJECT

  public:
    explicit MessageLine(QWidget* parent = nullptr);

    void tell(const QString& text);
    void dismiss() { hide(); }
};

} // namespace pianta
