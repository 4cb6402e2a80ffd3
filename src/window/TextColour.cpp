/*
 * Colours the text of both result lists according to the colour-change mode. Reading the settings
 * and applying them are separate steps, so that a worker can read while only the second step
 * touches widgets; LoadColourChangeMode does both in one go. A tick by the user writes the mode to
 * the configuration and then colours the lists directly.
 */
#include "window/TextColour.h"

#include "core/config/ConfigStore.h"
#include "core/config/SettingRules.h"

namespace pianta {
namespace {

void SetTextColour(QTreeWidget* list, const QColor& colour) {
    // The items carry no colour of their own, so the palette colours every row, present and future.
    QPalette palette = list->palette();
    // Without a colour group the call sets the active, inactive and disabled colours alike, so the
    // text does not change when the window loses focus.
    palette.setColor(QPalette::Text, colour);
    list->setPalette(palette);
}

void ApplyStoredColour(ProgramContext& program, const std::string& stored) {
    program.state.TextColour = stored;
    SetListTextColour(program.ui, ColourOfNumber(stored));
}

} // namespace

QColor ColourOfNumber(std::string_view stored) {
    // Red is in the lowest byte: 33023 is 255 + 256 * 128 and gives red 255, green 128, blue 0.
    // Bits above the lowest 24 are ignored.
    const auto number = static_cast<std::uint32_t>(settingInteger(stored));
    constexpr std::uint32_t kByte = 0xFF;
    return QColor(static_cast<int>(number & kByte), static_cast<int>((number >> 8) & kByte),
                  static_cast<int>((number >> 16) & kByte));
}

void SetListTextColour(MainControls& ui, const QColor& colour) {
    SetTextColour(ui.超级列表框_普通, colour);
    SetTextColour(ui.超级列表框_默认, colour);
}

ColourChangeSettings ReadColourChangeSettings(const ConfigStore& config) {
    ColourChangeSettings settings{config.readSetting(SettingId::ColourChangeMode), {}};
    // Otherwise the colour stays empty, which does no harm because ApplyColourChangeMode uses it
    // only in the On case.
    if (parseFlag(settings.mode) == Flag::On) settings.colour = config.readSetting(SettingId::TextColour);
    return settings;
}

void ApplyColourChangeMode(ProgramContext& program, const ColourChangeSettings& settings) {
    program.state.ColourChangeMode = settings.mode;
    switch (parseFlag(settings.mode)) {
    case Flag::On:
        program.ui.选择框_换色->setChecked(true);
        ApplyStoredColour(program, settings.colour);
        break;
    case Flag::Off:
        program.ui.选择框_换色->setChecked(false);
        SetListTextColour(program.ui, kPlainListText);
        break;
    // A mode that is neither on nor off leaves the checkbox and the list colours as they are.
    case Flag::Neither:
        break;
    }
}

void LoadColourChangeMode(ProgramContext& program) {
    ApplyColourChangeMode(program, ReadColourChangeSettings(program.config));
}

void ColourChangeCheckChanged(ProgramContext& program) {
    if (program.ui.选择框_换色->isChecked()) {
        program.config.writeSetting(SettingId::ColourChangeMode, "1");
        ApplyStoredColour(program, program.config.readSetting(SettingId::TextColour));
    } else {
        program.config.writeSetting(SettingId::ColourChangeMode, "2");
        SetListTextColour(program.ui, kPlainListText);
    }
}

} // namespace pianta
