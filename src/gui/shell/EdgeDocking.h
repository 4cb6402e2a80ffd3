#pragma once
// Screen-edge auto-hide: the main window pushed against the top, left or right screen edge slides out
// of sight when the pointer leaves it and comes back when the pointer touches the strip left showing.
// A timer "时钟_贴边隐藏" polls the pointer; the stored setting starts or stops it (it runs until a stored
// "2" stops it). Nothing moves while the preview window is open or the window is off the screen.

#include "core/rules/DockRule.h"

#include <QObject>
#include <QTimer>

class QWidget;

namespace pianta {

class PreviewWindow;
class Settings;

class EdgeDocking : public QObject {
    Q_OBJECT

  public:
    EdgeDocking(Settings& settings, QWidget& main, const PreviewWindow& preview, QObject* parent = nullptr);

    QTimer& timer() { return timer_; }
    DockEdge dockedEdge() const { return docked_; }
    // One poll.
    void poll();

  private:
    void applySetting();

    Settings& settings_;
    QWidget& main_;
    const PreviewWindow& preview_;
    QTimer timer_;
    DockEdge docked_ = DockEdge::None;
};

} // namespace pianta
