#pragma once
// config.ini: the one store of the program's settings, beside the executable.

#include "core/config/SettingKeys.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace pianta {

// There is no cache: every read opens the file anew, so a hand edit takes effect at the next read,
// and reads may run on several threads at once. Writes are serialised among themselves, so two
// writers in this process never lose each other's key; each write replaces the file atomically, so a
// concurrent read sees the file before or after it, never half of it.
class ConfigStore {
  public:
    // directory: where config.ini lives (the program passes the directory of its executable).
    explicit ConfigStore(std::filesystem::path directory);

    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;

    // The directory followed by "config.ini".
    const std::filesystem::path& configPath() const { return path_; }

    // The setting's text, or defaultValue when the file, its section or its key is missing or the file
    // cannot be read. The program always passes the empty default.
    std::string readSetting(SettingId id, std::string_view defaultValue = {}) const;

    // Writes the setting, creating the file, section or key when missing. False when nothing was
    // written (the program's callers go on regardless; the old file then stays as it was).
    bool writeSetting(SettingId id, std::string_view value);

    // Whether config.ini exists as a regular file: the mark that the settings were saved at least
    // once. A directory of that name does not count.
    bool configExists() const;

  private:
    std::filesystem::path path_;
    std::mutex writeMutex_;
};

} // namespace pianta
