#include "core/config/Settings.h"

#include "core/async/HandOver.h"
#include "core/config/ProfileText.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <memory>

namespace pianta {

namespace {

// What a save on the save's thread found: whether it was written, and the file as it then was.
struct SaveOutcome {
    SaveResult result;
    AllSettingTexts stored;
};

} // namespace

std::vector<SettingText> SettingChanges::texts() const {
    std::vector<SettingText> texts;
    texts.reserve(changes_.size());
    for (const auto& [id, text] : changes_)
        texts.push_back({id, text});
    return texts;
}

Settings::Settings(std::filesystem::path file, QObject* parent)
    : QObject(parent), configFile_(std::move(file)), texts_(configFile_.readAll()) {}

Settings::~Settings() {
    saves_.drain();
}

void Settings::finishSaves() {
    saves_.drain();
    // The results are queued to this object; deliver them now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void Settings::reload() {
    show(configFile_.readAll());
}

void Settings::show(AllSettingTexts fresh) {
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
    // The values change at once, as the user sees them; a save that fails puts them back.
    auto owned = std::make_shared<std::vector<std::pair<SettingId, std::string>>>();
    std::vector<SettingId> changedIds;
    for (const SettingText& text : texts) {
        owned->emplace_back(text.id, std::string(text.text));
        std::string& held = texts_[static_cast<std::size_t>(text.id)];
        if (held == text.text) continue;
        held = std::string(text.text);
        if (std::find(changedIds.begin(), changedIds.end(), text.id) == changedIds.end())
            changedIds.push_back(text.id);
    }
    std::sort(changedIds.begin(), changedIds.end());
    ++savesUnderway_;
    // What the save found, handed back from the save's thread (HandOver.h).
    auto ended = std::make_shared<HandOver<SaveOutcome>>();
    saves_.post([this, owned, ended, hadContext = context != nullptr, receiver = QPointer<QObject>(context),
                 done = std::move(done)] {
        std::vector<SettingText> views;
        views.reserve(owned->size());
        for (const auto& [id, text] : *owned)
            views.push_back({id, text});
        SaveOutcome outcome;
        outcome.result = configFile_.writeSettings(views);
        // The file as it now is, read here too: a large one would hold the window as long as its save.
        outcome.stored = configFile_.readAll();
        ended->put(std::move(outcome));
        // Back on the thread this object lives on; dropped if it is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, ended, hadContext, receiver, done] {
                SaveOutcome outcome = ended->take();
                saveEnded(outcome.result, std::move(outcome.stored), hadContext, receiver, done);
            },
            Qt::QueuedConnection);
    });
    for (SettingId id : changedIds)
        emit changed(id);
    return true;
}

void Settings::saveEnded(SaveResult result, AllSettingTexts stored, bool hadContext,
                         const QPointer<QObject>& receiver, const SaveDone& done) {
    // The file read back counts once the last save asked has ended: an earlier one's lacks the later
    // changes.
    if (--savesUnderway_ == 0) show(std::move(stored));
    if (done && (!hadContext || receiver)) done(result);
}

} // namespace pianta
