#pragma once
// Keeping a window on its screen: its frame no larger than the screen's available area and wholly
// inside it, its title bar always in reach.

class QWidget;

namespace pianta {

enum class Placement {
    Keep,   // where it is, moved in only as far as it must
    Centre, // centred on the available area
};

// Resizes (never below the window's least size) and moves the window's frame onto the available area
// of its screen. A window that has no frame yet is taken to get a usual one.
void placeOnScreen(QWidget& window, Placement placement);

} // namespace pianta
