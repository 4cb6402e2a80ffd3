#pragma once
// The status bar "状态条1": twelve fixed-width panes side by side, numbered from 0. Panes 1, 3, 5 and 7
// show the load state, the load time, the releases and the pages of the last load; the others keep
// their fixed texts.

#include "gui/browse/BrowseController.h"

#include <QFrame>

#include <array>

class QLabel;

namespace pianta {

class StatusBar : public QFrame {
    Q_OBJECT

  public:
    // The panes written at run time.
    enum Pane { LoadState = 1, Elapsed = 3, Releases = 5, Pages = 7 };
    static constexpr int kPaneCount = 12;

    explicit StatusBar(QWidget* parent);

    // Shows the controller's status from now on.
    void follow(const BrowseController& controller);

    QString text(int pane) const;
    QString tip(int pane) const;

  private:
    void show(const BrowseController::Status& status);

    std::array<QLabel*, kPaneCount> panes_{};
};

} // namespace pianta
