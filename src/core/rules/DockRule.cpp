/*
 * Works out one poll from its arguments alone and keeps no state, so the edge returned has to be
 * passed in as docked at the next poll.
 */
#include "core/rules/DockRule.h"

namespace pianta {

DockResult dockStep(QPoint pointer, QRect frame, int screenWidth, DockEdge docked) {
    const int left = frame.x();
    const int top = frame.y();
    const int width = frame.width();
    const int height = frame.height();
    const bool inside = left <= pointer.x() && pointer.x() <= left + width && top <= pointer.y() &&
                        pointer.y() <= top + height;
    if (!inside) {
        if (docked != DockEdge::None) return {frame.topLeft(), docked};
        // Top comes first, so a window in a corner hides upwards. A height of 600 gives y = 4 -
        // 600 = -596, leaving rows 0 to 3 in view.
        if (top <= 0) return {QPoint(left, kDockedStrip - height), DockEdge::Top};
        if (left <= 0) return {QPoint(kDockedStrip - width, top), DockEdge::Left};
        if (left + width >= screenWidth) return {QPoint(screenWidth - kDockedStrip, top), DockEdge::Right};
        return {frame.topLeft(), docked};
    }
    QPoint shown = frame.topLeft();
    // Only the coordinate across the docked edge changes; the other stays.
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
