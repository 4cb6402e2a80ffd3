#pragma once
// The load state and load time in the status bar, shared by the list loads and the detail fetch.

#include "app/ProgramContext.h"

#include <string>

namespace pianta {

// Pane 1: "载入中".
void ShowLoading(ProgramContext& program);

// Pane 1 at the end of a load: "完成", or "载入失败" with the reason as the pane's tip when no page
// came (an empty list must not pass for an empty listing). A later success gives the tip back.
void ShowLoadEnd(ProgramContext& program, const std::string& failure);

// Pane 3: the seconds since LoadStartTick, followed by "秒".
void ShowElapsed(ProgramContext& program);

} // namespace pianta
