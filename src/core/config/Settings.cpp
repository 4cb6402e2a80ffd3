#include "core/config/Settings.h"

#include "core/config/ProfileText.h"

#include <algorithm>

namespace pianta {

std::vector<SettingText> SettingChanges::texts() const {
    std::vector<SettingText> texts;
    texts.reserve(changes_.size());
    for (const auto& [id, text] : changes_)
        texts.push_back({id, text});
    return texts;
}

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

bool Settings::write(const SettingChanges& changes, QObject* context, SaveDone done) {
    const std::vector<SettingText> texts = changes.texts();
    return write(std::span(texts), context, std::move(done));
}

bool Settings::write(std::span<const SettingText> texts, QObject* context, SaveDone done) {
    if (!std::all_of(texts.begin(), texts.end(),
                     [](const SettingText& text) { return profileValueAsRead(text.text).has_value(); }))
        return false;
    const QPointer<QObject> receiver(context);
    const SaveResult result = store_.writeSettings(texts);
    reload();
    if (done && (!context || receiver)) done(result);
    return true;
}

} // namespace pianta
