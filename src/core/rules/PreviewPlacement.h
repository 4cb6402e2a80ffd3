#pragma once
// Where the preview window goes beside the main window (screen pixels).

namespace pianta {

// The preview window's new left edge: against the main window's left side when the screen is wide
// enough for both side by side, then against its right side when the main window is closer to the
// screen's left edge than one preview width. Otherwise previewLeft stays. Whatever side it takes, the
// preview stays on the screen: where neither side has room it lies over the main window, inside the
// screen's edges. The top edge is the caller's.
int placePreview(int screenWidth, int mainLeft, int mainWidth, int previewLeft, int previewWidth);

} // namespace pianta
