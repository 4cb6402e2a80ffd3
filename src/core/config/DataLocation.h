#pragma once
// Where the program keeps config.ini, logo.png, the database of what it remembers and its cache.
//
// A portable copy keeps them all beside its executable (the cache in a folder of its own there). A copy
// is portable when its directory holds the marker file kPortableMarkerName, or when the directory is
// writable and already holds a config.ini. Any other copy is an installed program (under /usr, /opt or
// a read-only folder): config.ini goes to the user's configuration folder ($XDG_CONFIG_HOME/pianta, by
// default ~/.config/pianta), the database to the state folder ($XDG_STATE_HOME/pianta, by default
// ~/.local/state/pianta), and logo.png, the pages and the posters, which can all be downloaded again,
// to the cache folder ($XDG_CACHE_HOME/pianta, by default ~/.cache/pianta). On Windows config.ini and
// the database go to %APPDATA%\pianta and the cache to %LOCALAPPDATA%\pianta\cache. A config.ini
// beside a read-only executable is left where it is, untouched. Paths come with native separators.

#include <filesystem>
#include <string_view>

namespace pianta {

inline constexpr std::string_view kConfigFileName = "config.ini";
inline constexpr std::string_view kLogoFileName = "logo.png";
// The database of search history, marks and the last place.
inline constexpr std::string_view kStoreFileName = "pianta.db";
// The cache folder of a portable copy, beside the executable (and of an installed one on Windows).
inline constexpr std::string_view kPortableCacheFolderName = "cache";
// A file of this name beside the executable keeps the copy portable even before it has a config.ini.
inline constexpr std::string_view kPortableMarkerName = "pianta.portable";
// The folder under the user's configuration and cache folders.
inline constexpr std::string_view kDataFolderName = "pianta";

struct DataLocation {
    std::filesystem::path configFile;
    std::filesystem::path logoFile;
    bool portable = false;
    std::filesystem::path storeFile;   // the database of what the program remembers
    std::filesystem::path cacheFolder; // pages and posters; the user may delete it at any time
};

// The files for a program whose executable lives in programDirectory. Looks at the directory and the
// environment only: creates no file and no folder (ensureFolderOf does, before the first write).
DataLocation resolveDataLocation(const std::filesystem::path& programDirectory);

// Makes the folder that file is to be written into, with any missing parents; folders made here are
// private to the user (0700, as the XDG base-directory rules ask). True when the folder exists
// afterwards; false when it cannot be made (no rights, a file in the way).
bool ensureFolderOf(const std::filesystem::path& file);

} // namespace pianta
