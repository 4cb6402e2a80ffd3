#pragma once
// Window transparency: the main window and, when it is open, the poster preview window are drawn at
// the stored opacity while the mode is on, and opaque when it is off.

#include "app/ProgramContext.h"

#include <string>
#include <string_view>

namespace pianta {

class ConfigStore;

// The opacity a stored "透明度" text gives: its value when the settings panel would accept it (100 to
// 255). Any other text (empty, a stray word, 0, 300) can only come from a hand edit or from switching
// the mode on before the first save; it gives an opaque window rather than an invisible or nearly
// invisible one.
int OpacityOf(std::string_view stored);

struct TransparencySettings {
    std::string mode;    // "透明模式"
    std::string opacity; // "透明度", as stored
};
TransparencySettings ReadTransparencySettings(const ConfigStore& config);

// The UI half of LoadTransparency: keeps the mode, shows the stored opacity in the edit box and, for a
// mode of "1" or "2", ticks or clears the checkbox and sets the windows' opacity.
void ApplyTransparency(ProgramContext& program, const TransparencySettings& settings);
void LoadTransparency(ProgramContext& program);
// The user ticked or cleared "透明": stores the mode and applies it at once.
void TransparencyCheckChanged(ProgramContext& program);

} // namespace pianta
