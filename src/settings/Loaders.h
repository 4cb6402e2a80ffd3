#pragma once
// The loaders: each reads its setting from config.ini into its program-wide value and shows it in the
// controls. A value that is none of the listed ones is stored but changes no control.
// A start-up worker reads its value off the UI thread (ConfigStore::ReadSetting) and hands it to ApplyX
// on the UI thread; LoadX reads and applies on the UI thread.

#include "app/ProgramContext.h"

#include <string>

namespace pianta {

void ApplyDisplayMode(ProgramContext& program, const std::string& value);
void LoadDisplayMode(ProgramContext& program);

void ApplyOpenMode(ProgramContext& program, const std::string& value);
void LoadOpenMode(ProgramContext& program);

// Writes the default colour "65280" when the stored colour is empty (the value itself stays empty
// until the next load).
void LoadTextColour(ProgramContext& program);

void ApplyTranslateMode(ProgramContext& program, const std::string& value);
void LoadTranslateMode(ProgramContext& program);

void ApplyPreviewMode(ProgramContext& program, const std::string& value);
void LoadPreviewMode(ProgramContext& program);

void LoadCloudPlayPrefix(ProgramContext& program);

} // namespace pianta
