#pragma once
// Keeping a window on its screen: its frame no larger than the screen's available area and wholly
// inside it, its title bar always in reach.

#include <QPoint>
#include <QRect>

class QWidget;

namespace pianta {

// Moves the window's outer frame so that its top left corner is at topLeft (as QWidget::move does for
// a window the window manager has framed, also before it has).
void moveFrame(QWidget& window, QPoint topLeft);

// Resizes (never below the window's least size) and moves the window's frame onto the available area
// of its screen, only as far as it must. A window that has no frame yet is taken to get a usual one.
void placeOnScreen(QWidget& window);

// Where the window is in its normal state (also while it is maximised): its frame's top left corner
// and its own size, as QWidget::pos() and size() give them, so that a move() and resize() to them put
// it back without drifting by the frame.
QRect normalPlace(const QWidget& window);
// Puts the window where an earlier run left it (a normalPlace), on a screen that still exists (see
// restoredFrame), maximised again when it was.
void placeSaved(QWidget& window, QRect place, bool maximised);

} // namespace pianta
