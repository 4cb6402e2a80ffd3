#pragma once
// Where the preview window goes beside the main window (screen pixels). Pure, so that every case can
// be tested without a screen.

#include <QMargins>
#include <QRect>
#include <QSize>

namespace pianta {

// The least share of its full size a preview is shrunk to beside the main window: a poster half as
// large still shows what it is. Smaller than that, it lies over the list instead.
inline constexpr double kLeastPreviewScale = 0.5;

struct PreviewPlace {
    QRect frame;  // the preview window's outer frame
    QSize client; // its client area inside that frame
};

// The preview's place: never over the main window's controls, always wholly inside the available area
// (the screen less its panels). In this order of preference: at full size against the main window's
// left side, its right side, below it, above it; else shrunk (aspect kept) into the room of these four
// that keeps it largest, where that is at least kLeastPreviewScale; else over the list, shrunk to fit
// it where needed, against the list's right edge.
// mainFrame: the main window's outer frame; listArea: where its list lies, on the screen; client: the
// preview's client size at full size; frame: what the window frame adds around a client area.
PreviewPlace placePreview(QRect available, QRect mainFrame, QRect listArea, QSize client, QMargins frame);

} // namespace pianta
