/*
 * Works out the window's next place from plain numbers and moves nothing itself. No state is kept
 * between calls, so the edge that dockStep returns has to come back as docked in the next one.
 * With the pointer outside, touchedEdge picks the edge to hide at.
 */
#include "core/rules/DockRule.h"

namespace pianta {

DockEdge touchedEdge(QRect frame, int screenWidth) {
    // A frame past the edge counts as touching it: y = -10 matches just as 0 does.
    if (frame.y() <= 0) return DockEdge::Top;
    if (frame.x() <= 0) return DockEdge::Left;
    if (frame.x() + frame.width() >= screenWidth) return DockEdge::Right;
    return DockEdge::None;
}

DockResult dockStep(QPoint pointer, QRect frame, int screenWidth, DockEdge docked) {
    const int left = frame.x();
    const int top = frame.y();
    const int width = frame.width();
    const int height = frame.height();
    const bool inside = left <= pointer.x() && pointer.x() <= left + width && top <= pointer.y() &&
                        pointer.y() <= top + height;
    if (!inside) {
        if (docked != DockEdge::None) return {frame.topLeft(), docked};
        switch (touchedEdge(frame, screenWidth)) {
        case DockEdge::Top:
            // A frame 600 high goes to y = 4 - 600 = -596, which leaves its rows 0 to 3 on the
            // screen.
            return {QPoint(left, kDockedStrip - height), DockEdge::Top};
        case DockEdge::Left:
            return {QPoint(kDockedStrip - width, top), DockEdge::Left};
        case DockEdge::Right:
            return {QPoint(screenWidth - kDockedStrip, top), DockEdge::Right};
        case DockEdge::None:
            break;
        }
        return {frame.topLeft(), docked};
    }
    QPoint shown = frame.topLeft();
    switch (docked) {
    case DockEdge::Top:
        shown.setY(0);
        break;
    case DockEdge::Left:
        shown.setX(0);
        break;
    case DockEdge::Right:
        shown.setX(screenWidth - width);
        break;
    case DockEdge::None:
        break;
    }
    return {shown, DockEdge::None};
}

} // namespace pianta
