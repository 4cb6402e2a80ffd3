#pragma once
// config.ini: the one store of the program's settings.

#include "core/config/SaveResult.h"
#include "core/config/SettingKeys.h"

#include <array>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

namespace pianta {

// One setting's text for a write.
struct SettingText {
    SettingId id;
    std::string_view text;
};

// Every setting's text at once, indexed by SettingId; "" for a missing one.
using AllSettingTexts = std::array<std::string, kSettingCount>;

// The file is GBK, or UTF-8 when it starts with a UTF-8 BOM or a UTF-8 editor saved it (told by its
// section names, profileEncodingOf); a write keeps it in its encoding.
// No cache here: every read opens the file anew, and reads may run on several threads at once.
// Writes are serialised among themselves, so two writers in this process never lose each other's key;
// each write replaces the file atomically, so a concurrent read sees the file before or after it,
// never half of it.
class ConfigStore {
  public:
    explicit ConfigStore(std::filesystem::path file) : path_(std::move(file)) {}

    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;

    const std::filesystem::path& configPath() const { return path_; }

    // The setting's text, or defaultValue when the file, its section or its key is missing or the file
    // cannot be read.
    std::string readSetting(SettingId id, std::string_view defaultValue = {}) const;
    // Every setting from one read of the file.
    AllSettingTexts readAll() const;

    // Writes the setting, creating the file (and its folder), section or key when missing. False, with
    // the reason, when nothing was written (the old file then stays as it was).
    SaveResult writeSetting(SettingId id, std::string_view value);
    // Several settings in one replacement of the file, in the order given; all or nothing.
    SaveResult writeSettings(std::span<const SettingText> texts);

    // Whether config.ini exists as a regular file: the mark that the settings were saved at least
    // once. A directory of that name does not count.
    bool configExists() const;

  private:
    std::filesystem::path path_;
    std::mutex writeMutex_;
};

} // namespace pianta
