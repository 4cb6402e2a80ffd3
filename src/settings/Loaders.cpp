/*
 * Brings stored settings into the program state and the controls that show them. The Load
 * functions read config.ini, and those with an Apply counterpart pass the text on to it. Apply
 * stores the text as it is and then moves the control only if parseFlag recognises it.
 */
#include "settings/Loaders.h"

#include "core/config/CloudEndpoints.h"
#include "core/config/ConfigStore.h"

namespace pianta {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Combo-box entries and the result lists are changed without raising the user's change handlers.
void Select(QComboBox* box, int entry) { box->setCurrentIndex(entry); }

void ShowList(QTreeWidget* shown, QTreeWidget* other, bool panelOpen) {
    // While the settings panel is open both lists stay hidden; closing it shows the right one.
    if (panelOpen) return;
    // The list left over is disabled as well as hidden; CloseSettingsPage enables both again
    // afterwards.
    shown->show();
    other->setEnabled(false);
    other->hide();
}

} // namespace

void ApplyDisplayMode(ProgramContext& program, const std::string& value) {
    MainControls& ui = program.ui;
    program.state.DisplayMode = value;
    // isHidden looks at the panel's own flag. isVisible would also be false while the main window
    // is not shown, and an open panel would then count as closed.
    const bool panelOpen = !ui.选择夹->isHidden();
    switch (parseFlag(value)) {
    case Flag::On:
        Select(ui.组合框_显示模式, 0);
        ShowList(ui.超级列表框_默认, ui.超级列表框_普通, panelOpen);
        break;
    case Flag::Off:
        Select(ui.组合框_显示模式, 1);
        ShowList(ui.超级列表框_普通, ui.超级列表框_默认, panelOpen);
        break;
    case Flag::Neither:
        break;
    }
}

void LoadDisplayMode(ProgramContext& program) {
    ApplyDisplayMode(program, program.config.readSetting(SettingId::DisplayMode));
}

void ApplyOpenMode(ProgramContext& program, const std::string& value) {
    program.state.OpenMode = value;
    switch (parseFlag(value)) {
    case Flag::On: program.ui.单选框_浏览器->setChecked(true); break;
    case Flag::Off: program.ui.单选框_复制->setChecked(true); break;
    case Flag::Neither: break;
    }
}

void LoadOpenMode(ProgramContext& program) { ApplyOpenMode(program, program.config.readSetting(SettingId::OpenMode)); }

void LoadTextColour(ProgramContext& program) {
    program.state.TextColour = program.config.readSetting(SettingId::TextColour);
    if (program.state.TextColour.empty())
        program.config.writeSetting(SettingId::TextColour, std::string(kDefaultColourValue));
    // A colour without an entry in the box leaves the selection as it was.
    if (const auto entry = colourEntryOf(program.state.TextColour)) Select(program.ui.组合框_颜色选择, *entry);
}

void ApplyTranslateMode(ProgramContext& program, const std::string& value) {
    program.state.TranslateMode = value;
    switch (parseFlag(value)) {
    case Flag::On: program.ui.选择框_翻译->setChecked(true); break;
    case Flag::Off: program.ui.选择框_翻译->setChecked(false); break;
    case Flag::Neither: break;
    }
}

void LoadTranslateMode(ProgramContext& program) {
    ApplyTranslateMode(program, program.config.readSetting(SettingId::TranslateMode));
}

void ApplyPreviewMode(ProgramContext& program, const std::string& value) {
    program.state.PreviewMode = value;
    switch (parseFlag(value)) {
    case Flag::On: program.ui.选择框_预览->setChecked(true); break;
    case Flag::Off:
        program.ui.选择框_预览->setChecked(false);
        // Turning the preview off also closes a preview window, whether the value comes from the
        // checkbox or from the file.
        program.actions.ClosePreview();
        break;
    case Flag::Neither: break;
    }
}

void LoadPreviewMode(ProgramContext& program) {
    ApplyPreviewMode(program, program.config.readSetting(SettingId::PreviewMode));
}

void LoadCloudPlayPrefix(ProgramContext& program) {
    std::string& prefix = program.state.CloudPlayPrefix;
    prefix = program.config.readSetting(SettingId::CloudPlayPrefix);
    program.ui.编辑框_云播接口->setText(Q(prefix));
    // Entries 0 and 1 are the two built-in endpoints and 2 stands for any other text, the empty
    // one included. The numbers must match those in EndpointChoiceChanged. Selecting from code
    // does not raise activated, so entry 2 does not clear the prefix just put into the edit box.
    Select(program.ui.组合框_云播接口, prefix == kCloudPlayEndpointA ? 0 : prefix == kCloudPlayEndpointB ? 1 : 2);
}

} // namespace pianta
