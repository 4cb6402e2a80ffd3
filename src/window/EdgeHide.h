#pragma once
// Screen-edge auto-hide: the main window pushed against the top, left or right screen edge slides out
// of sight when the pointer leaves it and comes back when the pointer touches the strip left showing.

#include "app/ProgramContext.h"

#include <string>

namespace pianta {

// The UI half of LoadEdgeHide: keeps the mode and, for "1" or "2", ticks or clears the checkbox and
// starts or stops the poll timer.
void ApplyEdgeHide(ProgramContext& program, const std::string& value);
void LoadEdgeHide(ProgramContext& program);

// One poll of the timer: does nothing while the preview window is open or the main window is not on
// the screen (hidden to the tray or minimised), else applies dockStep to the main window.
void EdgeHideTick(ProgramContext& program);

} // namespace pianta
