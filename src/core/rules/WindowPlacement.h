#pragma once
// Where a window's outer frame goes on a screen (screen pixels). Pure, so that every case can be tested
// without a screen.

#include <QRect>
#include <QSize>

namespace pianta {

// The frame, no larger than the screen's available area (the screen less its panels and docks) and no
// smaller than least, moved the least distance that puts it wholly inside that area. Where even least
// is larger than the area, its top left corner stays inside, so that the title bar can be reached.
QRect fitFrame(QRect frame, QSize least, QRect available);

// The same frame size, centred on the available area.
QRect centreFrame(QRect frame, QSize least, QRect available);

} // namespace pianta
