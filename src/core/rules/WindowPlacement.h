#pragma once
// Where a window's outer frame goes on a screen (screen pixels). Pure, so that every case can be tested
// without a screen.

#include <QRect>
#include <QSize>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pianta {

// The frame, no larger than the screen's available area (the screen less its panels and docks) and no
// smaller than least, moved the least distance that puts it wholly inside that area. Where even least
// is larger than the area, its top left corner stays inside, so that the title bar can be reached.
QRect fitFrame(QRect frame, QSize least, QRect available);

// The same frame size, centred on the available area.
QRect centreFrame(QRect frame, QSize least, QRect available);

// A frame saved at an earlier run, on the screens there are now (their available areas, the primary
// one first): fitted on the area it overlaps most; on none of them (its screen is gone), centred on
// the primary one. Nothing to place on without screens: the frame as it was.
QRect restoredFrame(QRect frame, QSize least, std::span<const QRect> available);

// Where a window was in its normal state (its frame's top left corner and its own size) and whether it
// was maximised, as the store keeps it ("x y width height maximised"), and read back: nullopt for
// anything else or an empty size.
struct SavedFrame {
    QRect place;
    bool maximised = false;
    bool operator==(const SavedFrame&) const = default;
};
std::string savedFrameText(const SavedFrame& saved);
std::optional<SavedFrame> savedFrameFrom(std::string_view text);

} // namespace pianta
