/*
 * Reads and writes single settings in one config.ini, turning each SettingId into its section and
 * key.
 */
#include "settings/ConfigStore.h"

#include "settings/ProfileFile.h"

#include <utility>

namespace pianta {

namespace {
constexpr std::string_view kConfigFileName = "config.ini";
}

ConfigStore::ConfigStore(std::filesystem::path directory) : path_(std::move(directory) / kConfigFileName) {}

std::string ConfigStore::ReadSetting(SettingId id, std::string_view defaultValue) const {
    const SettingKey& key = SettingKeyOf(id);
    return ReadProfileString(path_, key.section, key.key, defaultValue);
}

bool ConfigStore::WriteSetting(SettingId id, std::string_view value) {
    const SettingKey& key = SettingKeyOf(id);
    // Writers take turns on the file; reads do not take this lock.
    const std::lock_guard lock(writeMutex_);
    return WriteProfileString(path_, key.section, key.key, value);
}

bool ConfigStore::ConfigExists() const {
    // The error_code overload reports a file system error as false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path_, error);
}

} // namespace pianta
