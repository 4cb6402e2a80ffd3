#pragma once
// A shortcut to a program on the user's desktop: a desktop entry ("<name>.desktop") on Linux and other
// freedesktop systems, a shell link ("<name>.lnk") on Windows.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pianta {

// The program's id among the desktop's applications: the name of its desktop entry and of its icon.
inline constexpr std::string_view kApplicationId = "io.github.pianta.Pianta";

// The user's desktop folder, nullopt when the system names none or it does not exist.
std::optional<std::filesystem::path> desktopFolder();

// Writes (or rewrites) the shortcut called name in folder, starting target with no arguments, shown
// with the icon of that name from the desktop's icon theme. False when nothing was written: no such
// folder, no rights, or a target path that cannot be expressed safely.
bool writeDesktopShortcut(const std::filesystem::path& folder, const std::string& name,
                          const std::filesystem::path& target, std::string_view icon = kApplicationId);

// The Exec value of a desktop entry that runs program with no arguments: the path as one quoted
// argument, with the characters that quoting and the entry's own escapes would change escaped, so that
// no path can add an argument or run a second command. nullopt for a path the format cannot carry
// (a control character such as a line break).
std::optional<std::string> desktopEntryExec(const std::string& program);

} // namespace pianta
