#include "core/config/ConfigStore.h"

#include "core/config/DataLocation.h"
#include "core/config/ProfileFile.h"
#include "core/config/ProfileText.h"

#include <array>
#include <vector>

namespace pianta {
namespace {

// The file's sections tell whether a file without BOM is GBK or was saved in UTF-8 by an editor.
std::span<const std::string_view> sectionNames() {
    static const std::array<std::string_view, kSettingCount> names = [] {
        std::array<std::string_view, kSettingCount> sections;
        for (std::size_t i = 0; i < kSettingCount; ++i)
            sections[i] = allSettingKeys()[i].section;
        return sections;
    }();
    return names;
}

} // namespace

std::string ConfigStore::readSetting(SettingId id, std::string_view defaultValue) const {
    const SettingKey& key = settingKeyOf(id);
    const std::optional<std::string> bytes = readProfileFile(path_);
    if (!bytes) return std::string(defaultValue);
    return readProfileValue(*bytes, key.section, key.key, defaultValue,
                            profileEncodingOf(*bytes, sectionNames()));
}

AllSettingTexts ConfigStore::readAll() const {
    AllSettingTexts texts;
    const std::optional<std::string> bytes = readProfileFile(path_);
    if (!bytes) return texts;
    const ProfileEncoding encoding = profileEncodingOf(*bytes, sectionNames());
    for (std::size_t i = 0; i < kSettingCount; ++i) {
        const SettingKey& key = allSettingKeys()[i];
        texts[i] = readProfileValue(*bytes, key.section, key.key, {}, encoding);
    }
    return texts;
}

bool ConfigStore::writeSetting(SettingId id, std::string_view value) {
    const SettingText text{id, value};
    return writeSettings(std::span(&text, 1));
}

bool ConfigStore::writeSettings(std::span<const SettingText> texts) {
    std::vector<ProfileEdit> edits;
    edits.reserve(texts.size());
    for (const SettingText& text : texts) {
        const SettingKey& key = settingKeyOf(text.id);
        edits.push_back({key.section, key.key, text.text});
    }
    const std::lock_guard lock(writeMutex_);
    // An installed program's settings folder is made at its first write.
    if (!ensureFolderOf(path_)) return false;
    return writeProfileStrings(path_, edits, sectionNames());
}

bool ConfigStore::configExists() const {
    std::error_code error;
    return std::filesystem::is_regular_file(path_, error);
}

} // namespace pianta
