/*
 * Runs the settings panel and the option checkboxes. Opening the panel hides the lists and fills
 * its controls from config.ini; choices then change the program state or the edit box, and
 * SaveSettings validates and writes them. Closing reads the display mode back from the file and
 * shows the matching list. The translation and preview checkboxes skip the save step: they write
 * their key at once and reload it.
 */
#include "settings/SettingsPanel.h"

#include "core/config/CloudEndpoints.h"
#include "core/config/ConfigStore.h"
#include "settings/Loaders.h"
#include "core/config/SettingRules.h"
#include "core/config/SettingKeys.h"

namespace pianta {
namespace {

// The panel's messages, all shown in its message line.
constexpr const char* kOpacityRangeMessage = "透明度范围（100-255），请重新输入。";
constexpr const char* kNoColourMessage = "请选择字体颜色。";
constexpr const char* kNoDisplayModeMessage = "请选择显示模式。";
constexpr const char* kNoEndpointMessage = "云播接口不可为空";
constexpr const char* kSavedMessage = "保存成功";
constexpr const char* kSaveFailedMessage = "保存失败：无法写入 config.ini，设置未保存。";
constexpr const char* kSaveFirstMessage = "请保存设置后再点击关闭按钮。";

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// The stored form of a two-way setting: "1" for on and "2" for off, not "0".
const char* FlagText(bool on) { return on ? "1" : "2"; }

} // namespace

SettingsPanel::SettingsPanel(ProgramContext& program) : program_(program) {
    MainControls& ui = program.ui;
    QObject* context = ui.主窗口;
    QObject::connect(ui.超级按钮_设置, &QToolButton::clicked, context, [this] { OpenSettingsPage(); });
    QObject::connect(ui.超级按钮_关闭设置, &QToolButton::clicked, context, [this] { CloseSettingsPage(); });
    QObject::connect(ui.超级按钮_关闭设置1, &QToolButton::clicked, context, [this] { CloseSettingsPage(); });
    QObject::connect(ui.按钮_保存设置, &QPushButton::clicked, context, [this] { SaveSettings(); });
    // User choices only (activated, clicked): the loaders set these controls without raising them.
    QObject::connect(ui.组合框_颜色选择, &QComboBox::activated, context, [this](int entry) { ColourChoiceChanged(entry); });
    QObject::connect(ui.组合框_显示模式, &QComboBox::activated, context,
                     [this](int entry) { DisplayModeChoiceChanged(entry); });
    QObject::connect(ui.组合框_云播接口, &QComboBox::activated, context,
                     [this](int entry) { EndpointChoiceChanged(entry); });
    QObject::connect(ui.选择框_贴边隐藏, &QCheckBox::clicked, context, [this] { EdgeHideCheckChanged(); });
    QObject::connect(ui.选择框_翻译, &QCheckBox::clicked, context, [this] { TranslateCheckChanged(); });
    QObject::connect(ui.选择框_预览, &QCheckBox::clicked, context, [this] { PreviewCheckChanged(); });
}

void SettingsPanel::ShowMessage(const char* text) {
    program_.ui.透明标签_错误提示->setText(QString::fromUtf8(text));
    // Fits the label to the new text, as the messages differ in length.
    program_.ui.透明标签_错误提示->adjustSize();
    program_.ui.透明标签_错误提示->show();
}

void SettingsPanel::OpenSettingsPage() {
    MainControls& ui = program_.ui;
    ui.超级列表框_默认->hide();
    ui.超级列表框_普通->hide();
    ui.超级按钮_设置->setEnabled(false);
    // The panel must be shown before LoadDisplayMode runs below, because ApplyDisplayMode checks
    // it to decide whether a list may appear.
    ui.选择夹->show();
    ui.超级列表框_普通->setEnabled(false);
    ui.超级列表框_默认->setEnabled(false);
    program_.actions.LoadTransparency();
    LoadTextColour(program_);
    LoadDisplayMode(program_); // only selects the entry while the panel is open
    LoadCloudPlayPrefix(program_);
    LoadOpenMode(program_);
    program_.actions.LoadEdgeHide();
}

void SettingsPanel::CloseSettingsPage() {
    MainControls& ui = program_.ui;
    // Without a config.ini the panel stays open and the controls stay as they are; the message
    // asks the user to save first.
    if (!program_.config.configExists()) {
        ShowMessage(kSaveFirstMessage);
        return;
    }
    ui.超级按钮_设置->setEnabled(true);
    // Hidden before LoadDisplayMode, which would otherwise take the panel for open and leave both
    // lists hidden.
    ui.选择夹->hide();
    ui.透明标签_错误提示->hide();
    // Reading the mode back from the file also drops a choice that was made in the box but not
    // saved.
    LoadDisplayMode(program_);
    // Runs after LoadDisplayMode because that disables the list it hides; from here on both lists
    // are enabled and only visibility tells them apart.
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui.按钮_云播历史, ui.组合框_分类, ui.编辑框_搜索, ui.按钮_搜索, ui.超级按钮_设置, ui.选择框_翻译,
             ui.选择框_预览, ui.选择框_换色, ui.选择框_透明, ui.超级列表框_普通, ui.超级列表框_默认})
        control->setEnabled(true);
    program_.actions.RebuildShownList();
}

void SettingsPanel::SaveSettings() {
    MainControls& ui = program_.ui;
    AppState& state = program_.state;
    const std::string opacity = Text(ui.编辑框_透明度);
    // This and the following checks return before the state or the file is touched, so a refused
    // save changes neither. Only the first problem found is shown.
    if (!isOpacityInRange(opacityValue(opacity))) return ShowMessage(kOpacityRangeMessage);
    // An index of -1 means that no entry is selected.
    if (ui.组合框_颜色选择->currentIndex() < 0) return ShowMessage(kNoColourMessage);
    if (ui.组合框_显示模式->currentIndex() < 0) return ShowMessage(kNoDisplayModeMessage);
    const std::string endpoint = Text(ui.编辑框_云播接口);
    if (endpoint.empty()) return ShowMessage(kNoEndpointMessage);

    // With neither radio button checked, the open mode already held is written back.
    if (ui.单选框_浏览器->isChecked()) state.OpenMode = "1";
    if (ui.单选框_复制->isChecked()) state.OpenMode = "2";
    state.EdgeHideMode = FlagText(ui.选择框_贴边隐藏->isChecked());
    // Every write is checked: a save that did not reach the disk must not be reported as saved.
    ConfigStore& config = program_.config;
    bool saved = config.writeSetting(SettingId::TextColour, state.TextColour);
    // The write stands before && saved so that it runs even after an earlier one failed. If the
    // colour fails and the display mode succeeds, true && false keeps saved false, and the
    // remaining settings are still attempted.
    saved = config.writeSetting(SettingId::DisplayMode, state.DisplayMode) && saved;
    saved = config.writeSetting(SettingId::Opacity, opacity) && saved;
    saved = config.writeSetting(SettingId::CloudPlayPrefix, endpoint) && saved;
    saved = config.writeSetting(SettingId::OpenMode, state.OpenMode) && saved;
    saved = config.writeSetting(SettingId::EdgeHide, state.EdgeHideMode) && saved;
    ShowMessage(saved ? kSavedMessage : kSaveFailedMessage);

    program_.actions.LoadColourChangeMode();
    program_.actions.LoadTransparency();
    program_.actions.LoadEdgeHide();
}

void SettingsPanel::ColourChoiceChanged(int entry) {
    const auto choices = colourChoices();
    // The box entries must stand in the order of colourChoices(). An entry outside it, such as -1,
    // keeps the current colour.
    if (entry >= 0 && entry < static_cast<int>(choices.size()))
        program_.state.TextColour = std::string(choices[static_cast<std::size_t>(entry)].value);
}

// Changes the state only: the file waits for SaveSettings, and the lists stay hidden until the
// panel closes.
void SettingsPanel::DisplayModeChoiceChanged(int entry) {
    if (entry == 0) program_.state.DisplayMode = "1";
    if (entry == 1) program_.state.DisplayMode = "2";
}

void SettingsPanel::EndpointChoiceChanged(int entry) {
    QLineEdit* edit = program_.ui.编辑框_云播接口;
    if (entry == 0) edit->setText(QString::fromUtf8(kCloudPlayEndpointA.data(), kCloudPlayEndpointA.size()));
    if (entry == 1) edit->setText(QString::fromUtf8(kCloudPlayEndpointB.data(), kCloudPlayEndpointB.size()));
    // Entry 2 leaves the field empty for the user's own address; SaveSettings refuses it until
    // something is typed.
    if (entry == 2) edit->clear();
}

void SettingsPanel::EdgeHideCheckChanged() {
    program_.state.EdgeHideMode = FlagText(program_.ui.选择框_贴边隐藏->isChecked());
}

void SettingsPanel::TranslateCheckChanged() {
    program_.state.TranslateMode = FlagText(program_.ui.选择框_翻译->isChecked());
    program_.config.writeSetting(SettingId::TranslateMode, program_.state.TranslateMode);
    // Reads the value back, so the state and the checkbox follow what the file holds. setChecked
    // does not raise clicked, so this handler is not entered again.
    LoadTranslateMode(program_);
    program_.actions.RebuildShownList();
}

void SettingsPanel::PreviewCheckChanged() {
    program_.state.PreviewMode = FlagText(program_.ui.选择框_预览->isChecked());
    program_.config.writeSetting(SettingId::PreviewMode, program_.state.PreviewMode);
    // Besides reading the value back, this closes the preview window when the mode is off.
    LoadPreviewMode(program_);
}

} // namespace pianta
