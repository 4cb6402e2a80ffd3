/*
 * Translates setting ids into section and key names and reads or writes their values in the
 * profile file at path_. A read loads the whole file, works out its encoding and looks values up
 * in that copy, without taking a lock. Both write methods end in writeSettings, where writeMutex_
 * covers the folder check and the file replacement.
 */
#include "core/config/ConfigStore.h"

#include "core/config/DataLocation.h"
#include "core/config/ProfileFile.h"
#include "core/config/ProfileText.h"

#include <vector>

namespace pianta {

std::string ConfigStore::readSetting(SettingId id, std::string_view defaultValue) const {
    const SettingKey& key = settingKeyOf(id);
    const std::optional<std::string> bytes = readProfileFile(path_);
    if (!bytes) return std::string(defaultValue);
    return readProfileValue(*bytes, key.section, key.key, defaultValue,
                            profileEncodingOf(*bytes, knownSectionNames()));
}

AllSettingTexts ConfigStore::readAll() const {
    AllSettingTexts texts;
    const std::optional<std::string> bytes = readProfileFile(path_);
    if (!bytes) return texts;
    const ProfileEncoding encoding = profileEncodingOf(*bytes, knownSectionNames());
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const SettingKey& key = allSettingKeys()[i];
        // The text lands at its key's position in the table, so that table must follow SettingId
        // order for callers to index the result by id.
        texts[i] = readProfileValue(*bytes, key.section, key.key, {}, encoding);
    }
    return texts;
}

SaveResult ConfigStore::writeSetting(SettingId id, std::string_view value) {
    const SettingText text{id, value};
    return writeSettings(std::span(&text, 1));
}

SaveResult ConfigStore::writeSettings(std::span<const SettingText> texts) {
    std::vector<ProfileEdit> edits;
    edits.reserve(texts.size());
    for (const SettingText& text : texts) {
        const SettingKey& key = settingKeyOf(text.id);
        edits.push_back({key.section, key.key, text.text});
    }
    const std::lock_guard lock(writeMutex_);
    // An installed program's settings folder is made at its first write.
    if (!ensureFolderOf(path_)) return SaveFailure::NoFolder;
    return writeProfileStrings(path_, edits, knownSectionNames());
}

bool ConfigStore::configExists() const {
    std::error_code error;
    // The error_code overload reports a path that cannot be examined as false instead of throwing.
    return std::filesystem::is_regular_file(path_, error);
}

} // namespace pianta
