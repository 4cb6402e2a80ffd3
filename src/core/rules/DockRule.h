#pragma once
// Screen-edge auto-hide: the rule that one poll applies to the main window. Pure, so that every case
// can be tested without a screen.

#include <QPoint>
#include <QRect>

namespace pianta {

// The strip a hidden window leaves on the screen, in pixels, so that the pointer can find it: thin
// enough to cover nothing worth seeing.
inline constexpr int kDockedStrip = 4;
// How often the pointer is polled while it is outside the window's own area and the window is at an
// edge (over the window manager's frame, or away from a window not yet hidden).
inline constexpr int kEdgeHidePollMs = 500;

enum class DockEdge { None, Top, Left, Right };

struct DockResult {
    QPoint topLeft;  // where the window's frame goes (unchanged when it stays)
    DockEdge docked; // the edge it is hidden at afterwards
};

// The edge a window's outer frame touches, where it hides once the pointer leaves it: the top, else the
// left, else the right edge of a screen screenWidth wide (coordinates as for dockStep); None: it is
// away from every edge.
DockEdge touchedEdge(QRect frame, int screenWidth);

// One poll. frame: the window's outer frame (of a hidden window, where it would be had it slid out of
// sight), in screen coordinates whose top and left screen edges are at 0; screenWidth: the width of that
// screen; docked: the edge the window is hidden at now.
// Pointer outside the frame (its right and bottom border lines count as inside): a window touching the
// top, else the left, else the right edge slides out to leave kDockedStrip pixels; a hidden window stays
// as it is. Pointer anywhere on the part of the frame on the screen: a hidden window slides back to its
// edge, and the window is no longer docked.
DockResult dockStep(QPoint pointer, QRect frame, int screenWidth, DockEdge docked);

} // namespace pianta
