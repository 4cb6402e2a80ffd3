#pragma once
// The settings panel (tabs "设置" and "说明") and the option checkboxes "翻译" and "预览".
//
// The panel edits config.ini: the save validates and writes the colour, display mode, opacity,
// endpoint, open mode and edge auto-hide; the option checkboxes write their own key at once. Until the
// first save (no config.ini) the panel cannot be closed.

#include "app/ProgramContext.h"

namespace pianta {

class SettingsPanel {
public:
    // Connects the panel's controls, the settings button and the two option checkboxes.
    explicit SettingsPanel(ProgramContext& program);

    void OpenSettingsPage();
    void CloseSettingsPage();
    void SaveSettings();
    void ColourChoiceChanged(int entry);
    void DisplayModeChoiceChanged(int entry);
    void EndpointChoiceChanged(int entry);
    void EdgeHideCheckChanged();
    void TranslateCheckChanged();
    void PreviewCheckChanged();

private:
    void ShowMessage(const char* text);

    ProgramContext& program_;
};

} // namespace pianta
