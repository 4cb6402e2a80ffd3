#pragma once
// Screen-edge auto-hide: the main window pushed against the top, left or right screen edge hides when the
// pointer leaves it, and a thin strip of the program's own ("贴边条", kDockedStrip pixels) stays on that
// edge where the window was; the pointer on the strip brings the window back against the edge.
//
// The window is unmapped rather than moved off the screen: a window manager may keep part of any window
// a program moves past the edge (openbox keeps tens of pixels), while the strip, a frameless window the
// window manager does not place, goes exactly where it is put.
//
// A timer "时钟_贴边隐藏" polls the pointer; the stored setting starts or stops it (it runs until a stored
// "2" stops it; switching it off brings a hidden window back). Nothing hides while the preview window is open
// or the window is minimised or hidden to the tray.

#include "core/rules/DockRule.h"

#include <QObject>
#include <QRect>
#include <QTimer>

#include <memory>

class QWidget;

namespace pianta {

class EdgeStrip;
class PreviewWindow;
class Settings;

class EdgeDocking : public QObject {
    Q_OBJECT

  public:
    EdgeDocking(Settings& settings, QWidget& main, const PreviewWindow& preview, QObject* parent = nullptr);
    ~EdgeDocking() override;

    QTimer& timer() { return timer_; }
    DockEdge dockedEdge() const { return docked_; }
    // The strip on show while the window is hidden at an edge.
    const QWidget& strip() const;
    // One poll.
    void poll();
    // Stops polling and takes the strip away, leaving the window as it is (the program's end).
    void stop();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void applySetting();
    void hideAt(const DockResult& step, QRect frame, QRect desktop);
    void bringBack(QPoint topLeft);
    void forgetDock();

    Settings& settings_;
    QWidget& main_;
    const PreviewWindow& preview_;
    QTimer timer_;
    std::unique_ptr<EdgeStrip> strip_;
    DockEdge docked_ = DockEdge::None;
    // Where the window's frame would be if it had slid out of sight, in desktop coordinates: the rule's
    // picture of the hidden window, whose part on the screen is the strip.
    QRect hiddenFrame_;
    QPoint origin_;        // the desktop's top left when the window hid
    int desktopWidth_ = 0; // and its width
    bool hiding_ = false;
};

} // namespace pianta
