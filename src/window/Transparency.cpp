/*
 * Applies the stored transparency mode and opacity to the windows. Settings are read into a struct
 * first and applied from it, so the reading can run on a worker and the widgets are touched in the
 * second step only. A tick by the user is stored and then takes the same path as a load.
 */
#include "window/Transparency.h"

#include "core/config/ConfigStore.h"
#include "core/config/SettingRules.h"

namespace pianta {
namespace {

void SetOpacity(ProgramContext& program, int opacity) {
    // Qt expects a level from 0.0 to 1.0, so kMaxOpacity gives exactly 1.0, fully opaque.
    const qreal level = static_cast<qreal>(opacity) / kMaxOpacity;
    program.ui.主窗口->setWindowOpacity(level);
    if (program.ui.预览窗口->IsOpen()) program.ui.预览窗口->setWindowOpacity(level);
}

} // namespace

int OpacityOf(std::string_view stored) {
    const int value = opacityValue(stored);
    return isOpacityInRange(value) ? value : kMaxOpacity;
}

TransparencySettings ReadTransparencySettings(const ConfigStore& config) {
    return {config.readSetting(SettingId::TransparencyMode), config.readSetting(SettingId::Opacity)};
}

void ApplyTransparency(ProgramContext& program, const TransparencySettings& settings) {
    program.state.TransparencyMode = settings.mode;
    program.ui.编辑框_透明度->setText(QString::fromStdString(settings.opacity));
    switch (parseFlag(settings.mode)) {
    case Flag::On:
        program.ui.选择框_透明->setChecked(true);
        SetOpacity(program, OpacityOf(settings.opacity));
        break;
    case Flag::Off:
        program.ui.选择框_透明->setChecked(false);
        SetOpacity(program, kMaxOpacity);
        break;
    case Flag::Neither:
        break;
    }
}

void LoadTransparency(ProgramContext& program) {
    ApplyTransparency(program, ReadTransparencySettings(program.config));
}

void TransparencyCheckChanged(ProgramContext& program) {
    const std::string_view mode = program.ui.选择框_透明->isChecked() ? "1" : "2";
    program.state.TransparencyMode = std::string(mode);
    // Must be written before LoadTransparency, which reads the mode back from the configuration.
    // That load also puts the stored opacity into the edit box, replacing text typed there.
    program.config.writeSetting(SettingId::TransparencyMode, program.state.TransparencyMode);
    LoadTransparency(program);
}

} // namespace pianta
