#pragma once
// The program's settings: config.ini read when the program starts and after each of its writes, each
// setting read and written through its codec (SettingCodecs.h), and a signal for every setting whose
// stored text a write or a reload changed. Everything that depends on a setting subscribes to
// changed() once.
//
//   if (settings.value(setting::TranslateMode)) ...
//   settings.set(setting::PreviewMode, true, this, [this](SaveResult saved) { ... });
//
// The file keeps its own format byte for byte (ConfigStore, ProfileFile): GBK (or UTF-8 where a user's
// editor saved it so), CR LF, the Windows profile rules, atomic writes that leave every other byte as
// it was.
//
// Saves run on a thread of their own, one after another in the order asked, so that a large file or a
// slow disk never holds the window: a set() takes effect in value() at once, and once the save has
// ended the file is read again, which puts back what a refused save did not write (changed() for each
// setting that goes back) and tells the caller how it ended.

#include "core/async/SerialQueue.h"
#include "core/config/ConfigStore.h"
#include "core/config/SaveResult.h"
#include "core/config/SettingCodecs.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace pianta {

// Several settings to be written in one replacement of the file, in the order set.
class SettingChanges {
  public:
    template <typename T> SettingChanges& set(Setting<T> setting, const std::type_identity_t<T>& value) {
        return setText(setting, encodeSetting(setting, value));
    }
    // A stored text as it is, for the settings whose texts come from the core's own tables (the colour
    // numbers of colourChoices()).
    SettingChanges& setText(SettingId id, std::string_view text) {
        changes_.emplace_back(id, std::string(text));
        return *this;
    }
    // Views into this object.
    std::vector<SettingText> texts() const;

  private:
    std::vector<std::pair<SettingId, std::string>> changes_;
};

class Settings : public QObject {
    Q_OBJECT

  public:
    // How a save ended; called on the UI thread, and only while the context object given with the
    // write lives.
    using SaveDone = std::function<void(SaveResult)>;

    // file: config.ini (it need not exist yet). Reads it at once.
    explicit Settings(std::filesystem::path file, QObject* parent = nullptr);
    // Finishes the saves still running or queued; nothing asked is lost.
    ~Settings() override;

    const std::filesystem::path& file() const { return configFile_.configPath(); }
    // Whether config.ini exists: the mark that the settings were saved at least once.
    bool fileExists() const { return configFile_.configExists(); }
    // Reads the file again, as after a hand edit; changed() for each setting that differs.
    void reload();

    // The stored text of a setting; "" when missing.
    const std::string& text(SettingId id) const { return texts_[static_cast<std::size_t>(id)]; }
    // The setting's value: its default when the text is missing or its codec does not accept it.
    template <typename T> T value(Setting<T> setting) const { return settingValue(setting, text(setting)); }
    // The value the stored text stands for; nullopt when it is missing or not accepted, for the controls
    // that then show no choice at all.
    template <typename T> std::optional<T> stored(Setting<T> setting) const {
        return decodeSetting(setting, text(setting));
    }

    // Writes one setting, or several in one replacement of the file (in the order given, all or
    // nothing), off the UI thread, then reads the file again. False when a text cannot be stored at all
    // (it holds a line break): nothing changes and done is not called. Otherwise the texts are the
    // settings' values at once, and done, when given, learns later how the save ended; a save that
    // failed leaves the file as it was and the values go back to it.
    template <typename T>
    bool set(Setting<T> setting, const std::type_identity_t<T>& value, QObject* context = nullptr,
             SaveDone done = {}) {
        return write(SettingChanges().set(setting, value), context, std::move(done));
    }
    bool write(const SettingChanges& changes, QObject* context = nullptr, SaveDone done = {});
    bool write(std::span<const SettingText> texts, QObject* context = nullptr, SaveDone done = {});
    bool write(SettingId id, std::string_view text);

    // Whether a save has not ended yet.
    bool saving() const { return savesUnderway_ > 0; }
    // Waits for every save asked so far and delivers its results (the program's end, tests).
    void finishSaves();

  signals:
    void changed(pianta::SettingId id);

  private:
    // Takes fresh as the settings' texts; changed() for each that differs.
    void show(AllSettingTexts fresh);
    void saveEnded(SaveResult result, AllSettingTexts stored, bool hadContext,
                   const QPointer<QObject>& receiver, const SaveDone& done);

    ConfigStore configFile_;
    AllSettingTexts texts_;
    int savesUnderway_ = 0;
    // Last: it goes first, finishing the saves while configFile_ is still there.
    SerialQueue saves_;
};

} // namespace pianta
