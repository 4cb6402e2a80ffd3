#pragma once
// The text colour of the two result lists: white, or the stored colour while the colour-change mode
// is on.

#include "app/ProgramContext.h"

#include <QColor>

#include <string>
#include <string_view>

namespace pianta {

class ConfigStore;

// The lists' text while the colour-change mode is off.
inline constexpr QColor kPlainListText(255, 255, 255);

// The colour a stored colour number stands for (red + 256 * green + 65536 * blue, in decimal); the
// empty text is 0, black.
QColor ColourOfNumber(std::string_view stored);

// Sets the text colour of both lists, rows shown now and rows added later alike.
void SetListTextColour(MainControls& ui, const QColor& colour);

struct ColourChangeSettings {
    std::string mode;   // "换色模式"
    std::string colour; // "颜色配置", read only when the mode is on
};
ColourChangeSettings ReadColourChangeSettings(const ConfigStore& config);

// The UI half of LoadColourChangeMode.
void ApplyColourChangeMode(ProgramContext& program, const ColourChangeSettings& settings);
void LoadColourChangeMode(ProgramContext& program);
// The user ticked or cleared "换色": stores the mode and colours the lists with the stored colour
// (not one chosen on the panel and not yet saved), or white.
void ColourChangeCheckChanged(ProgramContext& program);

} // namespace pianta
