#include "gui/shell/OnScreen.h"

#include "core/rules/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace pianta {
namespace {

// The frame a window is taken to get before the window manager has framed it: a title bar and borders
// at least as large as those of the common desktops, so that the real frame fits where this one does.
constexpr QMargins kAssumedFrame(4, 32, 4, 4);

QMargins frameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    if (!window.isVisible() || frame == client) return kAssumedFrame;
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

} // namespace

void placeOnScreen(QWidget& window, Placement placement) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QMargins frame = frameOf(window);
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize()) + extra;
    const QRect now(window.pos(), window.size() + extra);
    const QRect available = screen->availableGeometry();
    const QRect placed =
        placement == Placement::Centre ? centreFrame(now, least, available) : fitFrame(now, least, available);
    window.resize(placed.size() - extra);
    window.move(placed.topLeft());
}

} // namespace pianta
