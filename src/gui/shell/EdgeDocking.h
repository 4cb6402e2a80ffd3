#pragma once
// Screen-edge auto-hide: the main window pushed against the top, left or right screen edge hides when the
// pointer leaves it, and a thin strip of the program's own ("贴边条", kDockedStrip pixels) stays on that
// edge where the window was; the pointer on the strip brings the window back against the edge, and it
// hides again each time the pointer leaves, for as long as it stays at the edge.
//
// The window is unmapped rather than moved off the screen: a window manager may keep part of any window
// a program moves past the edge (openbox keeps tens of pixels), while the strip, a frameless window the
// window manager does not place, goes exactly where it is put.
//
// The window system's enter and leave events drive it. Once the pointer has been on the window since it
// was shown, the pointer leaving the window's own area, or the window moved with the pointer outside it,
// starts the timer "时钟_贴边隐藏", which polls the pointer
// while the window is at an edge and the pointer over its frame or away from it (the window manager's
// frame sends the program no events); the pointer entering the window stops it, and the strip's enter
// event brings the window back. An idle program at rest takes no wake-ups for it.
//
// The stored setting switches it on or off (switching it off brings a hidden window back); a window system
// that does not tell programs where windows and the pointer are (a native Wayland session) has none of it.
// Nothing hides while the preview window is open, a menu or a modal box is up, or the window is minimised
// or hidden to the tray.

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
    // available: whether the window system tells where windows and the pointer are.
    EdgeDocking(Settings& settings, QWidget& main, const PreviewWindow& preview, bool available,
                QObject* parent = nullptr);
    ~EdgeDocking() override;

    // Whether the window hides at the edges (the setting is on, and the window system lets it).
    bool enabled() const { return enabled_; }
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
    // The pointer is outside the window's own area: polls now, and on while there is anything to watch.
    void watchPointer();
    void hideAt(const DockResult& step, QRect frame, QRect desktop);
    void bringBack(QPoint topLeft);
    void forgetDock();

    Settings& settings_;
    QWidget& main_;
    const PreviewWindow& preview_;
    const bool available_;
    bool enabled_ = false;
    // Whether the pointer is over the window's own area, as its enter and leave events last said, and
    // whether it has been there since the window was last shown (other than from the strip).
    bool pointerInside_ = false;
    bool visited_ = false;
    QTimer timer_;
    std::unique_ptr<EdgeStrip> strip_;
    DockEdge docked_ = DockEdge::None;
    // Where the window's frame would be if it had slid out of sight, in desktop coordinates: the rule's
    // picture of the hidden window, whose part on the screen is the strip.
    QRect hiddenFrame_;
    QPoint origin_;          // the desktop's top left when the window hid
    int desktopWidth_ = 0;   // and its width
    bool byDocking_ = false; // the window is hidden or shown by the docking itself
};

} // namespace pianta
