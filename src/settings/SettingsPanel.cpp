#include "settings/SettingsPanel.h"

namespace pianta {

SettingsPanel::SettingsPanel(ProgramContext& program) : program_(program) {}

} // namespace pianta
