#pragma once
// The filter box over the result lists: its text narrows the rows on show as it is typed, without
// fetching anything. Esc empties it; an empty box leaves Esc to whoever else wants it.

#include <QLineEdit>

namespace pianta {

class FilterBox : public QLineEdit {
    Q_OBJECT

  public:
    explicit FilterBox(QWidget* parent);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace pianta
