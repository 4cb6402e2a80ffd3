#pragma once
// The start-up explanation panel: a five-step countdown on the close button, then either the first-run
// state (no config.ini: the settings page instead of the lists) or the ready state (navigation
// enabled, panel hidden). The user may close the panel by hand at any time.

#include "app/ProgramContext.h"

#include <stop_token>

namespace pianta {

// Connects the panel's close button.
void ConnectExplanationPanel(ProgramContext& program);

// The countdown worker: five steps, then hands the decision to the UI thread.
void ExplanationCountdown(ProgramContext& program, std::stop_token stop);

// The close button's handler.
void CloseExplanation(ProgramContext& program);

// No config.ini yet: the settings page replaces the lists; the settings button and the four option
// checkboxes are disabled.
void EnterFirstRunState(MainControls& ui);

// The navigation controls, the history and settings buttons and the four option checkboxes enabled.
void EnableMainControls(MainControls& ui);

} // namespace pianta
