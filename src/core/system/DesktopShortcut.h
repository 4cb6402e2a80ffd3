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

// The user's desktop folder as the system names it, whether it exists or not: on freedesktop systems
// the XDG user directories' desktop folder (XDG_DESKTOP_DIR in user-dirs.dirs, ~/Desktop when none is
// named, as xdg-user-dir DESKTOP gives it). Empty when the system names none, or names the home folder
// itself, which is how the XDG user directories say that there is no desktop folder.
std::filesystem::path desktopFolder();

// What became of a shortcut.
enum class ShortcutStatus {
    Made,
    NoDesktopFolder, // the system names none
    FolderMissing,   // the folder named does not exist
    NotWritable,     // no right to write into the folder
    UnsafeTarget,    // a program path or name the shortcut's format cannot carry safely
    WriteFailed,     // anything else: the disk full, the shell's link service failing
};

// Writes (or rewrites) the shortcut called name in folder, starting target with no arguments, shown
// with the icon of that name from the desktop's icon theme; returns Made, or why nothing was written.
ShortcutStatus writeDesktopShortcut(const std::filesystem::path& folder, const std::string& name,
                                    const std::filesystem::path& target,
                                    std::string_view icon = kApplicationId);
// The file writeDesktopShortcut writes for name in folder.
std::filesystem::path desktopShortcutFile(const std::filesystem::path& folder, const std::string& name);

// The Exec value of a desktop entry that runs program with no arguments: the path as one quoted
// argument, with the characters that quoting and the entry's own escapes would change escaped, so that
// no path can add an argument or run a second command. nullopt for a path the format cannot carry
// (a control character such as a line break).
std::optional<std::string> desktopEntryExec(const std::string& program);

} // namespace pianta
