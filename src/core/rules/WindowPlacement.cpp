#include "core/rules/WindowPlacement.h"

#include <algorithm>

namespace pianta {
namespace {

// The start of a span of length size moved into [start, start + room): the least move, and the start
// of the room where the span is longer than the room.
int into(int position, int size, int start, int room) {
    return std::max(start, std::min(position, start + room - size));
}

} // namespace

QRect fitFrame(QRect frame, QSize least, QRect available) {
    const QSize size = frame.size().boundedTo(available.size()).expandedTo(least);
    return {into(frame.x(), size.width(), available.x(), available.width()),
            into(frame.y(), size.height(), available.y(), available.height()), size.width(), size.height()};
}

QRect centreFrame(QRect frame, QSize least, QRect available) {
    QRect centred = fitFrame(frame, least, available);
    centred.moveCenter(available.center());
    return fitFrame(centred, least, available);
}

} // namespace pianta
