#pragma once
// Cloud play: a magnet link handed to a web service that streams it, and the one-entry play history.

#include "app/ProgramContext.h"

namespace pianta {

// "磁力云播": reloads the saved prefix (and shows it on the settings page), opens the prefix followed
// directly by MagnetLink in the browser and records MagnetLink as the play history. Neither value is
// checked: an empty link opens the bare prefix and empties the history.
void PlayMagnet(ProgramContext& program);

// "云播历史": plays the recorded link again with the saved prefix. Without a history it says so;
// without a prefix it only shows the empty prefix on the settings page and opens nothing.
void PlayHistory(ProgramContext& program);

} // namespace pianta
