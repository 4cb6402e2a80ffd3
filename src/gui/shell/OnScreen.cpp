#include "gui/shell/OnScreen.h"

#include "core/rules/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace pianta {
namespace {

// The frame a window is taken to get before the window manager has framed it: a title bar and borders
// at least as large as those of the common desktops, so that the real frame fits where this one does.
constexpr QMargins kAssumedFrame(4, 32, 4, 4);

bool frameKnown(const QWidget& window) {
    return window.frameGeometry() != window.geometry();
}

QMargins frameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    if (!window.isVisible() || !frameKnown(window)) return kAssumedFrame;
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QSize extraOf(const QMargins& frame) {
    return {frame.left() + frame.right(), frame.top() + frame.bottom()};
}

QSize leastFrame(const QWidget& window, QSize extra) {
    return window.minimumSizeHint().expandedTo(window.minimumSize()) + extra;
}

void placeFrame(QWidget& window, QRect placed, QSize extra) {
    // A request that changes nothing is not sent: it could undo one the window system has not
    // answered yet.
    if (placed == QRect(window.pos(), window.size() + extra)) return;
    window.resize(placed.size() - extra);
    moveFrame(window, placed.topLeft());
}

} // namespace

void moveFrame(QWidget& window, QPoint topLeft) {
    // Shown but not yet framed by the window manager, a window moved with QWidget::move would get its
    // client area at topLeft, and its frame that far above and to the left: the window's own frame
    // position is what puts the frame there in every state.
    QWindow* handle = window.windowHandle();
    if (handle && window.isVisible() && !frameKnown(window)) return handle->setFramePosition(topLeft);
    window.move(topLeft);
}

void placeOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    const QSize extra = extraOf(frameOf(window));
    const QSize least = leastFrame(window, extra);
    const QRect now(window.pos(), window.size() + extra);
    placeFrame(window, fitFrame(now, least, screen->availableGeometry()), extra);
}

QRect normalPlace(const QWidget& window) {
    if (!(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return {window.pos(), window.size()};
    const QMargins frame = frameOf(window);
    const QRect normal = window.normalGeometry();
    return {normal.topLeft() - QPoint(frame.left(), frame.top()), normal.size()};
}

void placeSaved(QWidget& window, QRect place, bool maximised) {
    const QSize extra = extraOf(frameOf(window));
    const QRect frame(place.topLeft(), place.size() + extra);
    // The primary screen's area first: a frame whose screen is gone goes there.
    const QScreen* primary = QGuiApplication::primaryScreen();
    std::vector<QRect> areas;
    if (primary) areas.push_back(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary) areas.push_back(screen->availableGeometry());
    placeFrame(window, restoredFrame(frame, leastFrame(window, extra), areas), extra);
    if (maximised) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace pianta
