#pragma once
// The button "创建快捷方式": a shortcut to this program on the user's desktop, with the program's icon.

#include "core/system/DesktopShortcut.h"

#include <QString>

#include <filesystem>

namespace pianta {

// The name the shortcut has on the desktop.
inline constexpr const char* kShortcutName = "青鸾片坊";

struct ShortcutOutcome {
    ShortcutStatus status = ShortcutStatus::NoDesktopFolder;
    // The shortcut's file, made or meant (empty without a desktop folder).
    std::filesystem::path file;
};

// Writes the shortcut to program into the desktop folder the user's desktop names (the XDG user
// directories' desktop folder on Linux). The icon it shows is the installed program's; a copy that is
// not installed puts its icon into the user's icon theme first.
ShortcutOutcome makeDesktopShortcut(const std::filesystem::path& program);
// What the user is told: where the shortcut was made, or why not.
QString shortcutOutcomeText(const ShortcutOutcome& outcome);

} // namespace pianta
