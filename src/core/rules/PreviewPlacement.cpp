#include "core/rules/PreviewPlacement.h"

#include <algorithm>
#include <cmath>

namespace pianta {
namespace {

enum class Side { Left, Right, Below, Above };

// The share of its full size the preview keeps inside room: 1 when it fits whole.
double scaleInto(QRect room, QSize client, QSize extra) {
    if (client.isEmpty()) return 0;
    const double across = static_cast<double>(room.width() - extra.width()) / client.width();
    const double down = static_cast<double>(room.height() - extra.height()) / client.height();
    return std::clamp(std::min(across, down), 0.0, 1.0);
}

// Rounding error below this is no part of a pixel.
constexpr double kRounding = 1e-9;

QSize scaled(QSize client, double scale) {
    return {static_cast<int>(std::floor(client.width() * scale + kRounding)),
            static_cast<int>(std::floor(client.height() * scale + kRounding))};
}

// start moved into [low, high - size], keeping low where the span is longer.
int clampInto(int start, int size, int low, int high) {
    return std::max(low, std::min(start, high - size + 1));
}

// The frame of that size in room, against the main window on its side.
QRect against(Side side, QRect room, QRect mainFrame, QSize frameSize) {
    QRect frame(QPoint(0, 0), frameSize);
    switch (side) {
    case Side::Left:
    case Side::Right:
        frame.moveLeft(side == Side::Left ? room.right() - frameSize.width() + 1 : room.left());
        frame.moveTop(clampInto(mainFrame.top(), frameSize.height(), room.top(), room.bottom()));
        break;
    case Side::Below:
    case Side::Above:
        frame.moveTop(side == Side::Above ? room.bottom() - frameSize.height() + 1 : room.top());
        frame.moveLeft(clampInto(mainFrame.left(), frameSize.width(), room.left(), room.right()));
        break;
    }
    return frame;
}

} // namespace

PreviewPlace placePreview(QRect available, QRect mainFrame, QRect listArea, QSize client, QMargins frame) {
    const QSize extra(frame.left() + frame.right(), frame.top() + frame.bottom());
    struct Room {
        Side side;
        QRect area;
    };
    const Room rooms[] = {
        {Side::Left,
         QRect(QPoint(available.left(), available.top()), QPoint(mainFrame.left() - 1, available.bottom()))},
        {Side::Right, QRect(QPoint(mainFrame.right() + 1, available.top()),
                            QPoint(available.right(), available.bottom()))},
        {Side::Below, QRect(QPoint(available.left(), mainFrame.bottom() + 1),
                            QPoint(available.right(), available.bottom()))},
        {Side::Above,
         QRect(QPoint(available.left(), available.top()), QPoint(available.right(), mainFrame.top() - 1))},
    };
    const Room* best = nullptr;
    double bestScale = 0;
    for (const Room& room : rooms) {
        const double scale = room.area.isValid() ? scaleInto(room.area, client, extra) : 0;
        if (scale > bestScale) {
            best = &room;
            bestScale = scale;
        }
        if (scale >= 1) break; // whole, on the first side in order that has the room
    }
    if (best && bestScale >= kLeastPreviewScale) {
        const QSize size = scaled(client, bestScale);
        return {against(best->side, best->area, mainFrame, size + extra), size};
    }
    // No room beside the main window: over the list, at its right edge.
    const QRect list = listArea.intersected(available);
    const QSize size = scaled(client, scaleInto(list, client, extra));
    QRect over(QPoint(0, 0), size + extra);
    over.moveTopRight(list.topRight());
    return {over, size};
}

} // namespace pianta
