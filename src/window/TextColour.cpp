#include "window/TextColour.h"

#include "settings/ConfigStore.h"
#include "window/SettingNumber.h"

namespace pianta {
namespace {

void SetTextColour(QTreeWidget* list, const QColor& colour) {
    // The items carry no colour of their own, so the palette colours every row, present and future.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Text, colour);
    list->setPalette(palette);
}

void ApplyStoredColour(ProgramContext& program, const std::string& stored) {
    program.state.TextColour = stored;
    SetListTextColour(program.ui, ColourOfNumber(stored));
}

} // namespace

QColor ColourOfNumber(std::string_view stored) {
    const auto number = static_cast<std::uint32_t>(SettingInteger(stored));
    constexpr std::uint32_t kByte = 0xFF;
    return QColor(static_cast<int>(number & kByte), static_cast<int>((number >> 8) & kByte),
                  static_cast<int>((number >> 16) & kByte));
}

void SetListTextColour(MainControls& ui, const QColor& colour) {
    SetTextColour(ui.超级列表框_普通, colour);
    SetTextColour(ui.超级列表框_默认, colour);
}

ColourChangeSettings ReadColourChangeSettings(const ConfigStore& config) {
    ColourChangeSettings settings{config.ReadSetting(SettingId::ColourChangeMode), {}};
    if (ParseFlag(settings.mode) == Flag::On) settings.colour = config.ReadSetting(SettingId::TextColour);
    return settings;
}

void ApplyColourChangeMode(ProgramContext& program, const ColourChangeSettings& settings) {
    program.state.ColourChangeMode = settings.mode;
    switch (ParseFlag(settings.mode)) {
    case Flag::On:
        program.ui.选择框_换色->setChecked(true);
        ApplyStoredColour(program, settings.colour);
        break;
    case Flag::Off:
        program.ui.选择框_换色->setChecked(false);
        SetListTextColour(program.ui, kPlainListText);
        break;
    case Flag::Neither:
        break;
    }
}

void LoadColourChangeMode(ProgramContext& program) {
    ApplyColourChangeMode(program, ReadColourChangeSettings(program.config));
}

void ColourChangeCheckChanged(ProgramContext& program) {
    if (program.ui.选择框_换色->isChecked()) {
        program.config.WriteSetting(SettingId::ColourChangeMode, "1");
        ApplyStoredColour(program, program.config.ReadSetting(SettingId::TextColour));
    } else {
        program.config.WriteSetting(SettingId::ColourChangeMode, "2");
        SetListTextColour(program.ui, kPlainListText);
    }
}

} // namespace pianta
