#include "core/config/ConfigStore.h"

#include "core/config/ProfileFile.h"

#include <utility>

namespace pianta {

namespace {
constexpr std::string_view kConfigFileName = "config.ini";
}

ConfigStore::ConfigStore(std::filesystem::path directory) : path_(std::move(directory) / kConfigFileName) {}

std::string ConfigStore::readSetting(SettingId id, std::string_view defaultValue) const {
    const SettingKey& key = settingKeyOf(id);
    return readProfileString(path_, key.section, key.key, defaultValue);
}

bool ConfigStore::writeSetting(SettingId id, std::string_view value) {
    const SettingKey& key = settingKeyOf(id);
    const std::lock_guard lock(writeMutex_);
    return writeProfileString(path_, key.section, key.key, value);
}

bool ConfigStore::configExists() const {
    std::error_code error;
    return std::filesystem::is_regular_file(path_, error);
}

} // namespace pianta
