#pragma once
// The settings panel (tabs "设置" and "说明") and the option checkboxes "翻译" and "预览".

#include "app/ProgramContext.h"

namespace pianta {

class SettingsPanel {
public:
    // Connects the panel's controls, the settings button and the two option checkboxes.
    explicit SettingsPanel(ProgramContext& program);

private:
    ProgramContext& program_;
};

} // namespace pianta
