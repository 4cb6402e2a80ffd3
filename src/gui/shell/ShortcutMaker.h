#pragma once
// The button "创建快捷方式": a shortcut to this program on the user's desktop, with the program's icon.

#include <filesystem>

namespace pianta {

// The name the shortcut has on the desktop.
inline constexpr const char* kShortcutName = "青鸾片坊";

// Writes the shortcut to program into the desktop folder the user's desktop names (the XDG user
// directories' desktop folder on Linux). The icon it shows is the installed program's; a copy that is
// not installed puts its icon into the user's icon theme first. False when the desktop folder is
// missing or the shortcut could not be written.
bool makeDesktopShortcut(const std::filesystem::path& program);

} // namespace pianta
