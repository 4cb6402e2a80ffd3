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
        // Hidden already: it stays where the window manager let it go. A window manager may keep more
        // of it on the screen than the strip (openbox keeps a few tens of pixels); moving it out again
        // on every poll would only make the program's idea of its place differ from the real one.
        if (docked != DockEdge::None) return {frame.topLeft(), docked, std::nullopt};
        if (top <= 0) return {QPoint(left, kDockedStrip - height), DockEdge::Top, true};
        if (left <= 0) return {QPoint(kDockedStrip - width, top), DockEdge::Left, true};
        if (left + width >= screenWidth)
            return {QPoint(screenWidth - kDockedStrip, top), DockEdge::Right, true};
        return {frame.topLeft(), docked, std::nullopt};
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
    return {shown, DockEdge::None, false};
}

} // namespace pianta
