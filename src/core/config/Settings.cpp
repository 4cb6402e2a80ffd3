#include "core/config/Settings.h"

namespace pianta {

Settings::Settings(std::filesystem::path file, QObject* parent)
    : QObject(parent), store_(std::move(file)), texts_(store_.readAll()) {}

void Settings::reload() {
    AllSettingTexts fresh = store_.readAll();
    std::swap(texts_, fresh);
    for (std::size_t i = 0; i < kSettingCount; ++i)
        if (texts_[i] != fresh[i]) emit changed(static_cast<SettingId>(i));
}

bool Settings::write(SettingId id, std::string_view text) {
    const SettingText one{id, text};
    return write(std::span(&one, 1));
}

bool Settings::write(std::span<const SettingText> texts) {
    const bool written = store_.writeSettings(texts);
    reload();
    return written;
}

} // namespace pianta
